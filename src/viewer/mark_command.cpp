// mark_command: the mark key starts a selection at the cursor (with one on,
// the key table has the same key end it). And the selection as the commands
// that take it see it.
#include "console/type_ahead.h"
#include "viewer/commands.h"
#include "viewer/land_on.h"
#include "viewer/selected_range.h"

Next mark_command(Session& session) {
    ViewState& view = session.view;
    view.selection = {true, view.cursor_offset};
    view.notice = Notice::selected;
    return Next::stay;
}

bool take_selection(const ViewState& view, SelectedRange& range) {
    if (!view.selection.active) {
        beep(20);
        return false;
    }
    range = {selection_first(view.selection, view.cursor_offset),
             selection_length(view.selection, view.cursor_offset)};
    return true;
}
