// redo_step: makes the latest undone change again, as a new change with
// its own records, and keeps what is still to redo.
#include "console/type_ahead.h"
#include "viewer/commands.h"
#include "viewer/commit_run.h"
#include "viewer/land_on.h"

Next redo_step(Session& session) {
    UndoSteps& undo = session.undo;
    if (undo.redo.empty() || session.view.document->journal.stream < 0) {
        beep(20);
        return Next::stay;
    }
    RedoStep step = undo.redo.back();
    size_t steps_before = undo.records.size();
    RunBytes source;
    source.spill = &undo.redo_bytes;
    source.spill_at = undo.redo_bytes.size - step.count;
    int64_t written;
    EditResult result =
        commit_run(session, step.offset, source, step.count, a_redo, written, RedoSteps::kept);
    // Records on disk make it a change again, done or not quite.
    if (undo.records.size() > steps_before) {
        undo.redo.pop_back();
        spill_cut(undo.redo_bytes, source.spill_at);
    }
    if (result != EditResult::written) return after_failed_run(result);
    return land_on(session, step.offset, Landing::jump);
}
