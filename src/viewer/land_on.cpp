// land_on: the cursor's new position, the page read and the repaint owed.
#include "viewer/land_on.h"

#include "screen/main_screen.h"
#include "screen/show_page.h"
#include "viewer/movement.h"

Repaint place_cursor(Session& session, int64_t offset, Landing how) {
    ViewState& view = session.view;
    Position to = position_of(offset);
    Repaint repaint{how, view.cursor_offset, to.page_number != view.page_number};
    if (how != Landing::hit) view.prev_offset = view.cursor_offset;
    // After a step that turns the page nothing repaints the cell it left, so
    // prev_row and prev_col keep what they held.
    if (how != Landing::step || !repaint.page_turned) {
        view.prev_row = view.cursor_row;
        view.prev_col = view.cursor_col;
    }
    view.cursor_offset = offset;
    view.page_number = to.page_number;
    view.line_number = to.line_number;
    view.cursor_row = to.row;
    view.cursor_col = to.col;
    // On a new page a hit has the loop head repaint the new cell, which
    // the highlight then covers.
    if (how == Landing::hit && repaint.page_turned) {
        view.prev_row = to.row;
        view.prev_col = to.col;
    }
    if (how != Landing::step || repaint.page_turned) load_page(session, 256 * to.page_number);
    return repaint;
}

void show_landing(Session& session, const Repaint& repaint) {
    ViewState& view = session.view;
    if (repaint.page_turned || repaint.how == Landing::jump) show_view_page(view);
    update_position(view.cursor_offset, repaint.old_offset, session.files.file_size);
    view.page_redrawn = repaint.page_turned && repaint.how != Landing::hit ? 1 : 0;
}

void land_on(Session& session, int64_t offset, Landing how) {
    show_landing(session, place_cursor(session, offset, how));
}

void show_view_page(const ViewState& view) {
    show_page(view.page.count, view.cursor_offset, view.page.data, view.cursor_col, view.cursor_row);
}

void show_page_from_file(Session& session) {
    ViewState& view = session.view;
    load_page(session, 256 * view.page_number);
    show_view_page(view);
    view.page_redrawn = 1;
}
