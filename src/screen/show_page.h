// The page region of the main screen: the drawing of a whole page or of one
// byte, in the cells the page's geometry gives it.
#pragma once

#include <cstdint>

#include "screen/page_geometry.h"
#include "session/view_state.h"

// Draws the whole page: row labels, hexadecimal and character cells, with the
// cells past count blanked. offset sits at page column `col`, row `row`.
// Each cell takes the look the view `looks` gives it (screen/cell_look.h);
// without one, the page's.
void show_page(int count, int64_t offset, const uint8_t* data, int col, int row,
               const ViewState* looks = nullptr);
// The view's page buffer, with the cursor where the view has it.
void show_page(const ViewState& view);

// Draws byte in both its cells at page column `col`, row `row`, in the
// current attribute.
void show_byte_cells(int col, int row, uint8_t byte);
// The same two cells left blank, for a byte the page does not hold.
void show_blank_cells(int col, int row);

// The character pane's glyph for a byte: itself from 0x20 to 0x7F, else a dot.
inline uint8_t char_cell_glyph(uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7F ? byte : 0xFA;
}
