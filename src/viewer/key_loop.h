// The key loop: paint the cursor, wait for a key, run its command.
#pragma once

#include <cstdint>

#include "viewer/command.h"

// Paints the byte at page row, column in both panes in attr.
void paint_cell(const ViewState& view, int row, int col, uint8_t attr);
// The colour of the byte at page row, column when the cursor is not on it:
// the selection's or the page's.
uint8_t resting_colour(const ViewState& view, int row, int col);
// The loop head's painting: the cell the cursor left, when it may, and the
// cursor's cell.
void paint_cursor_cells(ViewState& view);
// The first digit of a byte typed in typing mode, in the editing colour
// over the cursor's hexadecimal cell; nothing when none is half typed.
void paint_half_digit(const ViewState& view);
// The command bound to a key code; unbound_key for every code not bound.
Command command_for_key(uint16_t code);
// The key legend on row 24, written from the same table that binds the keys.
void show_menu_line();
// read_key at the main screen, where no window covers the page: Ctrl+L
// reads the page again from the file and shows it with the cursor's cell.
uint16_t wait_key_at_page(Session& session);
// Where the cursor stood before a command.
struct CursorBefore {
    int64_t offset;
    int32_t row, col;
    int64_t page_number;
};
CursorBefore cursor_before(const ViewState& view);
// The repaint fields of the view (prev_offset, prev_row, prev_col and
// page_redrawn) from what a command changed; only the loop writes them,
// and a test that lands the cursor outside the loop.
void keep_repaint(ViewState& view, const CursorBefore& before, Next next);
// One pass of the loop head and one command.
Next key_loop_step(Session& session);
// Runs until a command ends the program.
void run_key_loop(Session& session);
