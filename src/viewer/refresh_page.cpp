// refresh_page: Ctrl+L at the main screen shows the page as the file holds
// it now, as after the shell: another program may have changed it.
#include "console/colours.h"
#include "console/console.h"
#include "viewer/key_loop.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

// The cursor stays where it was; the loop head painted its cell before
// the wait, so it is painted again over the new page.
void refresh_page(void* context) {
    Session& session = *static_cast<Session*>(context);
    ViewState& view = session.view;
    show_page_from_file(session);
    paint_cell(view, view.cursor_row, view.cursor_col, colour::cursor);
    paint_half_digit(view);
}

}  // namespace

uint16_t wait_key_at_page(Session& session) {
    console_set_refresh(refresh_page, &session);
    uint16_t key = read_key();
    console_set_refresh(nullptr, nullptr);
    return key;
}
