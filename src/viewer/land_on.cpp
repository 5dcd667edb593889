// land_on: the cursor's new position and the page read; the loop head
// repaints from what it returns.
#include "viewer/land_on.h"

#include "screen/main_screen.h"
#include "screen/show_page.h"
#include "viewer/key_loop.h"
#include "viewer/movement.h"

namespace {

// A move within the page changes whether the bytes it passed over are
// selected; the loop head repaints the cell left, these the ones between.
void repaint_passed_cells(const ViewState& view, int64_t from) {
    if (!view.selection.active) return;
    int64_t page_start = int64_t{256} * view.page_number;
    int64_t low = from < view.cursor_offset ? from : view.cursor_offset;
    int64_t high = from < view.cursor_offset ? view.cursor_offset : from;
    for (int64_t offset = low + 1; offset < high; ++offset) {
        int index = static_cast<int>(offset - page_start);
        paint_cell(view, index / 16, index % 16, resting_colour(view, index / 16, index % 16));
    }
}

}  // namespace

Repaint place_cursor(Session& session, int64_t offset, Landing how) {
    ViewState& view = session.view;
    Position to = position_of(offset);
    Repaint repaint{how, view.cursor_offset, to.page_number != view.page_number};
    view.cursor_offset = offset;
    view.page_number = to.page_number;
    view.line_number = to.line_number;
    view.cursor_row = to.row;
    view.cursor_col = to.col;
    if (how != Landing::step || repaint.page_turned) load_page(session, 256 * to.page_number);
    return repaint;
}

Next show_landing(Session& session, const Repaint& repaint) {
    ViewState& view = session.view;
    if (repaint.page_turned || repaint.how == Landing::jump)
        show_view_page(view);
    else
        repaint_passed_cells(view, repaint.old_offset);
    update_position(view.cursor_offset, repaint.old_offset, session.view.document->size);
    if (view.selection.active) show_range_state(session);
    return repaint.how == Landing::hit ? Next::found : Next::moved;
}

Next land_on(Session& session, int64_t offset, Landing how) {
    return show_landing(session, place_cursor(session, offset, how));
}

void show_view_page(const ViewState& view) {
    PageSpan selected;
    if (view.selection.active) {
        int64_t page_start = int64_t{256} * view.page_number;
        int64_t first = selection_first(view.selection, view.cursor_offset) - page_start;
        int64_t last = selection_last(view.selection, view.cursor_offset) - page_start;
        selected = {static_cast<int>(first < 0 ? 0 : first), static_cast<int>(last > 255 ? 255 : last)};
        if (first > 255 || last < 0) selected = {};
    }
    show_page(view.page.count, view.cursor_offset, view.page.data, view.cursor_col, view.cursor_row,
              selected);
}

Next end_selection(Session& session) {
    ViewState& view = session.view;
    view.selection.active = false;
    show_view_page(view);
    show_range_state(session);
    return Next::held;
}

void show_range_state(const Session& session) {
    const ViewState& view = session.view;
    if (view.selection.active)
        show_range_note("Selected", selection_length(view.selection, view.cursor_offset));
    else if (!session.copied.bytes.empty())
        show_range_note("Copied", static_cast<int64_t>(session.copied.bytes.size()));
    else
        show_range_note(nullptr, 0);
}

Next show_page_from_file(Session& session) {
    ViewState& view = session.view;
    load_page(session, 256 * view.page_number);
    show_view_page(view);
    return Next::held;
}
