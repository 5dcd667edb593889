// redo_step: makes the latest undone change again, as a new change with
// its own records, and keeps what is still to redo.
#include <algorithm>

#include "console/type_ahead.h"
#include "viewer/commands.h"
#include "viewer/commit_run.h"
#include "viewer/land_on.h"

namespace {

// A change of many runs is made again a batch at a time, as it was first.
EditResult redo_runs(Session& session, const RedoStep& step, RunBytes source) {
    int64_t records_before = journal_records(session.view.document->journal);
    EditResult result = EditResult::written;
    for (size_t first = 0; first < step.runs.size() && result == EditResult::written;
         first += runs_per_batch) {
        auto from = step.runs.begin() + first;
        std::vector<FileRun> batch(from, from + std::min(runs_per_batch, step.runs.size() - first));
        result = commit_batch(session, batch, source, Told::now).result;
        for (const FileRun& run : batch) source.spill_at += run.count;
    }
    end_change_of_runs(session, records_before, RedoSteps::kept);
    return result;
}

}  // namespace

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
    EditResult result = step.runs.empty() ? commit_run(session, step.offset, source, step.count, a_redo,
                                                       written, RedoSteps::kept)
                                          : redo_runs(session, step, source);
    // Records on disk make it a change again, done or not quite.
    if (undo.records.size() > steps_before) {
        undo.redo.pop_back();
        spill_cut(undo.redo_bytes, source.spill_at);
    }
    if (result != EditResult::written) return after_failed_run(result);
    return land_on(session, step.offset, Landing::jump);
}
