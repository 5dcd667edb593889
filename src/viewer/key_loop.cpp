#include "viewer/key_loop.h"

#include "screen/console.h"
#include "screen/keys.h"
#include "screen/show_page.h"
#include "screen/window.h"
#include "viewer/commands.h"
#include "viewer/movement.h"

namespace {

struct Binding {
    uint16_t code;
    Command command;
};

const Binding bindings[] = {
    {key::escape, quit_command}, {key::enter, edit_byte},         {key::f1, switch_pane},
    {key::f2, search_command},   {key::f3, repeat_search},        {key::f4, show_status},
    {key::f5, goto_percent},     {key::f6, shell_command},        {key::f7, show_help},
    {key::home, home_key},       {key::up, move_up_key},          {key::page_up, page_up_key},
    {key::left, move_left_key},  {key::right, move_right_key},    {key::end, end_key},
    {key::down, move_down_key},  {key::page_down, page_down_key},
};

}  // namespace

uint16_t wait_key() {
    drop_waiting_keys();
    return read_key();
}

void paint_cell(const ViewState& view, int row, int col, uint8_t attr) {
    set_attr(attr);
    show_byte_cells(row, col, view.page.data[(16 * row + col) & 0xFF]);
}

Command command_for_key(uint16_t code) {
    for (const Binding& binding : bindings)
        if (binding.code == code) return binding.command;
    return unbound_key;
}

Next unbound_key(Session&) {
    beep(20);
    return Next::stay;
}

Next key_loop_step(Session& session) {
    ViewState& view = session.view;
    if (view.page_redrawn == 0) paint_cell(view, view.prev_row, view.prev_col, 0x1F);
    paint_cell(view, view.cursor_row, view.cursor_col, 0x2F);
    set_attr(0x22);
    move_to(79, 25);
    con_print(" \b");
    return command_for_key(wait_key())(session);
}

void run_key_loop(Session& session) {
    while (key_loop_step(session) == Next::stay) {
    }
}
