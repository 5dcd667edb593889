// The key loop: paint the cursor, wait for a key, run the command the key
// table binds to it.
#include "viewer/key_loop.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/type_ahead.h"
#include "screen/main_screen.h"
#include "screen/show_page.h"
#include "screen/window.h"
#include "viewer/commands.h"
#include "viewer/edit.h"
#include "viewer/key_binding.h"
#include "viewer/movement.h"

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

namespace {

// Typing mode and a selection take some keys before the main screen does.
Command command_for_view(const ViewState& view, const KeyTable& keys) {
    Command command = nullptr;
    if (view.typing) command = command_for_key(keys, KeyScreen::typing, view.key);
    if (!command && view.selection.active) command = command_for_key(keys, KeyScreen::selection, view.key);
    if (!command) command = command_for_key(keys, KeyScreen::main, view.key);
    return command ? command : unbound_key;
}

}  // namespace

Next key_loop_step(Session& session, const KeyTable& keys) {
    ViewState& view = session.view;
    // Told here, where no window is open, whichever command read the page.
    if (view.page.read_error != 0) tell_unreadable_page(session);
    paint_cursor_cells(view);
    paint_half_digit(view);
    set_attr(colour::parked_cursor);
    move_to(79, 25);
    // Written, not formatted: this runs at every key.
    con_write(" \b", 2);
    CursorBefore before = cursor_before(view);
    view.key = wait_key_at_page(session);
    Command command = command_for_view(view, keys);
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

void run_key_loop(Session& session, const KeyTable& keys) {
    while (key_loop_step(session, keys) != Next::quit) {
    }
}
