// fit_screen: after the terminal took another size, the main screen is laid
// out again for it, the cursor kept on its byte and, where it can, its row.
#include <algorithm>

#include "console/console.h"
#include "screen/main_screen.h"
#include "screen/page_geometry.h"
#include "screen/paint_view.h"
#include "viewer/key_binding.h"
#include "viewer/key_loop.h"
#include "viewer/land_on.h"

void draw_screen_frame(const Session& session, const KeyTable& keys) {
    const ViewState& view = session.view;
    const Document& document = *view.document;
    draw_main_screen(document.size);
    show_header(view.cursor_offset, document.display_name.c_str(), document.size);
    show_menu_line(keys, page_geometry().columns);
    show_pane_titles(view.pane);
    // The marker is drawn afresh: from any other row of the track.
    int64_t last = document.size - 1;
    int64_t other = marker_row(0, document.size) != marker_row(view.cursor_offset, document.size) ? 0 : last;
    update_position(view.cursor_offset, other, document.size);
}

void fit_screen(Session& session, const KeyTable& keys) {
    ViewState& view = session.view;
    hide_kept_window(session);
    draw_screen_frame(session, keys);
    // Nothing of the page nor the title line is painted yet.
    view.painted = {};
    view.painted.cursor_offset = view.cursor_offset;
    // The cursor keeps its screen row where the new page has it and the
    // file's start leaves rows enough above it.
    const PageGeometry& geometry = page_geometry();
    int64_t row = std::min(view.cursor_row, geometry.rows - 1);
    int64_t line = view.cursor_offset / geometry.bytes_per_row;
    int64_t start = std::max<int64_t>(0, line - row) * geometry.bytes_per_row;
    place_cursor_on_page(session, view.cursor_offset, start, Landing::jump);
    view.prev_offset = view.cursor_offset;
    view.prev_row = view.cursor_row;
    view.prev_col = view.cursor_col;
    view.page_redrawn = 1;
    view.page_stale = true;
}
