// The key loop: paint what changed, wait for a key, run its command.
#pragma once

#include <cstdint>

#include "viewer/command.h"

// Where a key does what the key table binds it to: on the main screen, in
// the values window the loop keeps open (its own keys), or in both (the
// movement keys, which keep that window open).
enum class KeyPlace : uint8_t { main_screen, values_window, both };
// The command bound to a key code there; unbound_key for every code not
// bound.
Command command_for_key(uint16_t code, KeyPlace place = KeyPlace::main_screen);
// The key legend on its row, written from the same table that binds the keys.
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
// The record of what the last command changed (prev_offset, prev_row,
// prev_col and page_redrawn) from what it returned; only the loop writes
// it, and a test that lands the cursor outside the loop. The painter works
// from the view itself.
void keep_repaint(ViewState& view, const CursorBefore& before, Next next);
// One pass of the loop head (the painter) and one command.
Next key_loop_step(Session& session);
// Runs until a command ends the program.
void run_key_loop(Session& session);
