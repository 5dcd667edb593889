// commit_edit: the common end of an Enter edit in either pane: a run of one
// byte, then the cursor moves on. Enter edits typed while a sync ran are
// written with it as one run, each still its own step for undo.
#include <algorithm>

#include "viewer/commit_run.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

Next commit_edit(Session& session, uint8_t new_value) {
    ViewState& view = session.view;
    UndoSteps& undo = session.undo;
    int64_t offset = view.cursor_offset;
    uint8_t run[most_waiting_bytes];
    run[0] = new_value;
    // The last byte of the file takes every edit after it in turn.
    int64_t room = std::min<int64_t>(most_waiting_bytes, view.document->size - offset) - 1;
    WaitingBytes waiting = enter_edits_waiting(view.pane, static_cast<int>(room), run + 1);
    size_t steps_before = undo.records.size();
    EditResult result =
        commit_run(session, offset, run, 1 + waiting.bytes, RedoSteps::dropped, FileSync::later);
    if (undo.records.size() == steps_before + 1) {
        int64_t records = undo.records.back();
        undo.records.back() = 1;
        undo.records.insert(undo.records.end(), records - 1, 1);
    }
    if (result != EditResult::written) return after_failed_run(result);
    if (waiting.bytes == 0) return move_right(session);
    return land_on(session, std::min(offset + 1 + waiting.bytes, view.document->size - 1));
}
