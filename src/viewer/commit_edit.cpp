// commit_edit: the common end of an Enter edit in either pane: a run of one
// byte, then the cursor moves on.
#include "viewer/commit_run.h"
#include "viewer/edit.h"
#include "viewer/movement.h"

Next commit_edit(Session& session, uint8_t new_value) {
    EditResult result = commit_run(session, session.view.cursor_offset, &new_value, 1);
    return result == EditResult::written ? move_right(session) : after_failed_run(result);
}
