// The eight movement keys. A move off the page turns a whole page rather
// than scrolling a line.
#include "viewer/movement.h"

#include <algorithm>

#include "console/type_ahead.h"
#include "screen/page_geometry.h"
#include "screen/window.h"
#include "viewer/land_on.h"

namespace {

int64_t last_offset(const Session& session) {
    return session.view.document->size - 1;
}

Next refuse() {
    beep(20);
    return Next::held;
}

}  // namespace

Next move_right(Session& session) {
    int64_t next = session.view.cursor_offset + 1;
    if (next >= session.view.document->size) return Next::held;
    return land_on(session, next);
}

Next move_right_key(Session& session) {
    Next next = move_right(session);
    if (next == Next::held) beep(20);
    return next;
}

Next move_left_key(Session& session) {
    int64_t from = session.view.cursor_offset;
    if (from == 0) return refuse();
    return land_on(session, from - 1);
}

Next move_up_key(Session& session) {
    int64_t from = session.view.cursor_offset;
    int per_row = page_geometry().bytes_per_row;
    if (from < per_row) return refuse();
    return land_on(session, from - per_row);
}

// Below is either a line that holds the cursor's column, or the short last
// line, where the cursor lands on the last byte.
Next move_down_key(Session& session) {
    const ViewState& view = session.view;
    int per_row = page_geometry().bytes_per_row;
    int64_t below = view.cursor_offset + per_row;
    if (below < view.document->size) return land_on(session, below);
    int64_t last = last_offset(session);
    if (last / per_row == view.line_number) return refuse();
    return land_on(session, last);
}

// A page a resize shifted may stand less than a page from the file's
// start: the page then turns to the start, the cursor keeping its cell.
Next page_up_key(Session& session) {
    const ViewState& view = session.view;
    if (view.page_start == 0) return refuse();
    int64_t back = std::min<int64_t>(view.page_start, page_geometry().bytes_per_page);
    return show_landing(session, place_cursor_on_page(session, view.cursor_offset - back,
                                                      view.page_start - back, Landing::step));
}

// Likewise a page below that is too short for the cursor's cell lands it on
// the last byte.
Next page_down_key(Session& session) {
    const ViewState& view = session.view;
    int per_page = page_geometry().bytes_per_page;
    int64_t below = view.cursor_offset + per_page;
    if (below < view.document->size) return land_on(session, below);
    int64_t last = last_offset(session);
    if (last - view.page_start < per_page) return refuse();
    return land_on(session, last);
}

Next view_at(Session& session, int64_t offset) {
    return land_on(session, offset, Landing::jump);
}

Next home_key(Session& session) {
    if (session.view.cursor_offset == 0) return refuse();
    return view_at(session, 0);
}

Next end_key(Session& session) {
    int64_t last = last_offset(session);
    if (session.view.cursor_offset == last) return refuse();
    return view_at(session, last);
}
