// fit_screen: after the terminal took another size, the main screen is laid
// out again for it, the cursor kept on its byte.
#include "console/console.h"
#include "screen/main_screen.h"
#include "screen/page_geometry.h"
#include "screen/paint_view.h"
#include "viewer/key_binding.h"
#include "viewer/key_loop.h"
#include "viewer/land_on.h"

void fit_screen(Session& session, const KeyTable& keys) {
    ViewState& view = session.view;
    const Document& document = *view.document;
    hide_kept_window(session);
    draw_main_screen(document.size);
    show_header(view.cursor_offset, document.display_name.c_str(), document.size);
    show_menu_line(keys, page_geometry().columns);
    show_pane_titles(view.pane);
    // The marker is drawn afresh: from any other row of the track.
    int64_t last = document.size - 1;
    int64_t other = marker_row(0, document.size) != marker_row(view.cursor_offset, document.size) ? 0 : last;
    update_position(view.cursor_offset, other, document.size);
    // Nothing of the page nor the title line is painted yet.
    view.painted = {};
    view.painted.cursor_offset = view.cursor_offset;
    place_cursor(session, view.cursor_offset, Landing::jump);
    view.prev_offset = view.cursor_offset;
    view.prev_row = view.cursor_row;
    view.prev_col = view.cursor_col;
    view.page_redrawn = 1;
    view.page_stale = true;
}
