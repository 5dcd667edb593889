// mark_command: the mark key starts a selection at the cursor and ends it;
// ESC ends it too, and quits only when there is none.
#include "viewer/commands.h"
#include "viewer/land_on.h"

Next mark_command(Session& session) {
    ViewState& view = session.view;
    if (view.selection.active) {
        end_selection(session);
        return Next::stay;
    }
    view.selection = {true, view.cursor_offset};
    show_range_state(session);
    return Next::stay;
}

Next escape_command(Session& session) {
    if (!session.view.selection.active) return quit_command(session);
    end_selection(session);
    return Next::stay;
}
