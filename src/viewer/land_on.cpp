// land_on: the cursor's new position and the page read; the painter draws
// what changed from the view's state.
#include "viewer/land_on.h"

#include "viewer/movement.h"

Repaint place_cursor(Session& session, int64_t offset, Landing how) {
    ViewState& view = session.view;
    Position to = position_of(offset);
    Repaint repaint{how, view.cursor_offset, to.page_number != view.page_number};
    view.cursor_offset = offset;
    view.page_number = to.page_number;
    view.line_number = to.line_number;
    view.cursor_row = to.row;
    view.cursor_col = to.col;
    if (how != Landing::step || repaint.page_turned) load_page(session, page_first_offset(to.page_number));
    return repaint;
}

Next show_landing(Session& session, const Repaint& repaint) {
    if (repaint.page_turned || repaint.how == Landing::jump) session.view.page_stale = true;
    return repaint.how == Landing::hit ? Next::found : Next::moved;
}

Next land_on(Session& session, int64_t offset, Landing how) {
    return show_landing(session, place_cursor(session, offset, how));
}

Next end_selection(Session& session) {
    session.view.selection.active = false;
    return Next::held;
}

Next show_page_from_file(Session& session) {
    ViewState& view = session.view;
    load_page(session, page_first_offset(view.page_number));
    view.page_stale = true;
    return Next::held;
}
