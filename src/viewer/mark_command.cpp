// mark_command: the mark key starts a selection at the cursor and ends it;
// ESC ends it too, and quits only when there is none. And the selection as
// the commands that take it see it.
#include "console/type_ahead.h"
#include "viewer/commands.h"
#include "viewer/land_on.h"
#include "viewer/selected_range.h"

Next mark_command(Session& session) {
    ViewState& view = session.view;
    if (view.selection.active) return end_selection(session);
    view.selection = {true, view.cursor_offset};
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

Next escape_command(Session& session) {
    if (!session.view.selection.active) return quit_command(session);
    return end_selection(session);
}
