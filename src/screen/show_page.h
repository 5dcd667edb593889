// The page region of the main screen: where each byte's two cells stand, and
// the drawing of a whole page or of one byte.
#pragma once

#include <cstdint>

#include "screen/offset_layout.h"
#include "session/view_state.h"

// Page row r, column c has its hexadecimal cell (two characters) at column
// hex_cell_col(c) and its character cell at char_cell_col(c), both on row
// page_cell_row(r); columns and rows 1-based.
inline int hex_cell_col(int col) {
    return offset_layout().first_hex_col + 3 * col;
}
constexpr int char_cell_col(int col) {
    return 63 + col;
}
constexpr int page_cell_row(int row) {
    return 5 + row;
}

// Draws the whole page: row labels, hexadecimal and character cells, with the
// cells past count blanked. offset sits at page row `row`, column `col`.
// Each cell takes the look the view `looks` gives it (screen/cell_look.h);
// without one, the page's.
void show_page(int count, int64_t offset, const uint8_t* data, int col, int row,
               const ViewState* looks = nullptr);
// The view's page buffer, with the cursor where the view has it.
void show_page(const ViewState& view);

// Draws byte in both its cells at page row `row`, column `col`, in the
// current attribute.
void show_byte_cells(int row, int col, uint8_t byte);
// The same two cells left blank, for a byte the page does not hold.
void show_blank_cells(int row, int col);

// The character pane's glyph for a byte: itself from 0x20 to 0x7F, else a dot.
inline uint8_t char_cell_glyph(uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7F ? byte : 0xFA;
}
