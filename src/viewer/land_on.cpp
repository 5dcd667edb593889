// land_on: the cursor's new position and the page read; the painter draws
// what changed from the view's state.
#include "viewer/land_on.h"

#include <algorithm>

#include "viewer/movement.h"

// The page on screen stays while it holds the offset. A step past either
// end turns it by whole pages, keeping the rows a resize shifted it by, but
// never before the file's start; any other landing takes the page that
// counts from the file's start in pages.
int64_t page_start_for(const ViewState& view, int64_t offset, Landing how) {
    int64_t start = view.page_start, per_page = page_geometry().bytes_per_page;
    if (offset >= start && offset - start < per_page) return start;
    if (how != Landing::step) return offset / per_page * per_page;
    if (offset > start) return start + (offset - start) / per_page * per_page;
    int64_t back = (start - offset + per_page - 1) / per_page * per_page;
    return std::max<int64_t>(0, start - back);
}

Repaint place_cursor_on_page(Session& session, int64_t offset, int64_t start, Landing how) {
    ViewState& view = session.view;
    Repaint repaint{how, view.cursor_offset, start != view.page_start};
    // Offsets are never negative, so unsigned division is exact and cheap.
    uint64_t per_row = static_cast<uint64_t>(page_geometry().bytes_per_row);
    uint64_t at = static_cast<uint64_t>(offset);
    view.cursor_offset = offset;
    view.page_start = start;
    view.line_number = static_cast<int64_t>(at / per_row);
    view.cursor_row = static_cast<int32_t>((at - static_cast<uint64_t>(start)) / per_row);
    view.cursor_col = static_cast<int32_t>(at % per_row);
    if (how != Landing::step || repaint.page_turned) load_page(session, start);
    return repaint;
}

Repaint place_cursor(Session& session, int64_t offset, Landing how) {
    return place_cursor_on_page(session, offset, page_start_for(session.view, offset, how), how);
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
    load_page(session, view.page_start);
    view.page_stale = true;
    return Next::held;
}
