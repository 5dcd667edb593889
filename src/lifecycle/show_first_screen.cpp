// show_first_screen: the main screen is drawn whole once, here, and its
// page by the key loop's first pass.
#include "lifecycle/key_table.h"
#include "lifecycle/start_up.h"
#include "screen/main_screen.h"
#include "screen/page_geometry.h"
#include "screen/title_line.h"
#include "viewer/movement.h"

void show_first_screen(Session& session) {
    ViewState& view = session.view;
    const Document& document = *view.document;
    // The page is read at the shape the screen chooses.
    draw_main_screen(document.size);
    load_page(session, 0);
    show_header(0, document.display_name.c_str(), document.size);
    show_menu_line(key_table(), page_geometry().columns);
    show_pane_titles(0);
    view.prev_offset = document.size - 1;
    update_position(0, view.prev_offset, document.size);
    // Nothing but the mode can be said yet.
    if (document.read_only) show_title_line(session, view.painted);
    // The key loop's first pass draws the page.
    view.page_stale = true;
}
