// show_first_screen: the main screen is drawn whole once, here.
#include "console/console.h"
#include "lifecycle/key_table.h"
#include "lifecycle/start_up.h"
#include "screen/main_screen.h"
#include "screen/show_page.h"
#include "viewer/movement.h"

void show_first_screen(Session& session) {
    ViewState& view = session.view;
    const Document& document = *view.document;
    load_page(session, 0);
    draw_main_screen(document.size);
    if (document.read_only) show_read_only_mark();
    show_header(0, document.display_name.c_str(), document.size);
    show_menu_line(key_table(), screen_columns);
    show_pane_titles(0);
    view.prev_offset = document.size - 1;
    update_position(0, view.prev_offset, document.size);
    show_page(view.page.count, 0, view.page.data, 0, 0);
}
