#pragma once

#include <cstdint>

// Draws the whole page: row labels, hexadecimal and character cells, with the
// cells past count blanked. offset sits at page row `row`, column `col`.
void show_page(int count, int32_t offset, const uint8_t* data, int col, int row);

// The character pane's glyph for a byte: itself from 0x20 to 0x7F, else a dot.
inline uint8_t char_cell_glyph(uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7F ? byte : 0xFA;
}
