// show_first_screen: the main screen is drawn whole once, here, and its
// page by the key loop's first pass.
#include "lifecycle/key_table.h"
#include "lifecycle/start_up.h"
#include "screen/title_line.h"
#include "viewer/key_loop.h"
#include "viewer/movement.h"

void show_first_screen(Session& session) {
    ViewState& view = session.view;
    const Document& document = *view.document;
    // The page is read at the shape the screen chooses.
    draw_screen_frame(session, key_table());
    load_page(session, 0);
    view.prev_offset = document.size - 1;
    // Nothing but the mode can be said yet.
    if (document.read_only) show_title_line(session, view.painted);
    // The key loop's first pass draws the page.
    view.page_stale = true;
}
