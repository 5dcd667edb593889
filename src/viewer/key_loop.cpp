// The key loop and its key table: paint the cursor, wait for a key, run its command.
#include "viewer/key_loop.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/main_screen.h"
#include "screen/show_page.h"
#include "screen/window.h"
#include "viewer/commands.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

// A key, its command and, for the keys the legend names, its name and
// label there.
struct Binding {
    uint16_t code;
    Command command;
    const char* key_name = nullptr;
    const char* label = nullptr;
};

// The legend shows its keys in this order.
const Binding bindings[] = {
    {key::f1, switch_pane, "F1", "Mode"},
    {key::f2, search_command, "F2", "Search"},
    {key::f3, repeat_search, "F3", "Repeat"},
    {key::f4, show_status, "F4", "Status"},
    {key::f5, goto_percent, "F5", "Goto"},
    {key::f6, shell_command, "F6", "Shell"},
    {key::f7, show_help, "F7", "Help"},
    {key::escape, escape_command, "ESC", "Quit"},
    // Left out of the legend, which keeps its eight keys.
    {key::f8, goto_offset},
    {key::f9, show_values},
    {key::ctrl_space, mark_command},
    {key::ctrl_6, mark_command},
    {key::ctrl_k, copy_selection},
    {key::ctrl_y, paste_copied},
    {key::ctrl_f, fill_selection},
    {key::ctrl_o, compare_command},
    {key::ctrl_n, next_difference_key},
    {key::ctrl_p, previous_difference_key},
    {key::ctrl_z, stop_command},
    {key::enter, edit_byte},
    {key::insert, switch_typing},
    {key::paste, paste_bytes},
    {key::ctrl_u, undo_step},
    {key::ctrl_r, redo_step},
    {key::home, home_key},
    {key::up, move_up_key},
    {key::page_up, page_up_key},
    {key::left, move_left_key},
    {key::right, move_right_key},
    {key::end, end_key},
    {key::down, move_down_key},
    {key::page_down, page_down_key},
};

}  // namespace

void paint_cell(const ViewState& view, int row, int col, uint8_t attr) {
    set_attr(attr);
    int index = (16 * row + col) & 0xFF;
    // A cell past the bytes read holds nothing the file gave: it stays blank.
    if (index < view.page.count)
        show_byte_cells(row, col, view.page.data[index]);
    else
        show_blank_cells(row, col);
}

uint8_t resting_colour(const ViewState& view, int row, int col) {
    int64_t offset = int64_t{256} * view.page_number + 16 * row + col;
    return is_selected(view.selection, view.cursor_offset, offset) ? colour::selection : colour::page;
}

void paint_cursor_cells(ViewState& view) {
    if (view.page_redrawn == 0)
        paint_cell(view, view.prev_row, view.prev_col, resting_colour(view, view.prev_row, view.prev_col));
    paint_cell(view, view.cursor_row, view.cursor_col, colour::cursor);
}

void paint_half_digit(const ViewState& view) {
    if (view.half_digit < 0) return;
    set_attr(colour::edit_field);
    move_to(hex_cell_col(view.cursor_col), page_cell_row(view.cursor_row));
    con_print("%x ", view.half_digit);
}

Command command_for_key(uint16_t code) {
    for (const Binding& binding : bindings)
        if (binding.code == code) return binding.command;
    return unbound_key;
}

void show_menu_line() {
    int col = 2;
    for (const Binding& binding : bindings)
        if (binding.key_name) col = show_legend_entry(col, binding.key_name, binding.label);
}

Next unbound_key(Session&) {
    beep(20);
    return Next::stay;
}

CursorBefore cursor_before(const ViewState& view) {
    return {view.cursor_offset, view.cursor_row, view.cursor_col, view.page_number};
}

void keep_repaint(ViewState& view, const CursorBefore& before, Next next) {
    bool page_turned = view.page_number != before.page_number;
    switch (next) {
        case Next::held: view.page_redrawn = 1; break;
        case Next::moved:
            view.prev_offset = before.offset;
            view.prev_row = before.row;
            view.prev_col = before.col;
            view.page_redrawn = page_turned ? 1 : 0;
            break;
        case Next::found:
            // The old offset stays; on a new page the landing cell is
            // repainted, and the highlight then covers it.
            view.prev_row = page_turned ? view.cursor_row : before.row;
            view.prev_col = page_turned ? view.cursor_col : before.col;
            view.page_redrawn = 0;
            break;
        case Next::stay:
        case Next::quit: break;
    }
}

Next key_loop_step(Session& session) {
    ViewState& view = session.view;
    // Told here, where no window is open, whichever command read the page.
    if (view.page.read_error != 0) tell_unreadable_page(session);
    // The file compared with is read again before each key: a change from
    // outside shows at once, and costs one read of a page while comparing.
    if (view.comparison.page && load_other_page(session, int64_t{page_size} * view.page_number))
        show_view_page(view);
    paint_cursor_cells(view);
    paint_half_digit(view);
    set_attr(colour::parked_cursor);
    move_to(79, 25);
    // Written, not formatted: this runs at every key.
    con_write(" \b", 2);
    CursorBefore before = cursor_before(view);
    view.key = wait_key_at_page(session);
    Command command = view.typing && typed_in_typing_mode(view.key) ? type_key : command_for_key(view.key);
    // Any other key drops a digit half typed, writing nothing, and ends the
    // typed run, so the next byte typed starts a change of its own.
    if (command != type_key) {
        view.half_digit = -1;
        session.undo.typed_run_end = -1;
    }
    Next next = command(session);
    keep_repaint(view, before, next);
    return next;
}

void run_key_loop(Session& session) {
    while (key_loop_step(session) != Next::quit) {
    }
}
