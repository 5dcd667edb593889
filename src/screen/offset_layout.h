// How wide the offsets on screen are for the file open, and where the
// panes and the header's fields stand to give them room.
#pragma once

#include <cstdint>

// Up to 16 MiB every figure fits today's six hexadecimal and eight decimal
// digits. Past that the offset pane grows into the backdrop column on its
// left and the gap on its right (8 digits, to 4 GiB); for 10 digits (to
// 1 TiB) the hexadecimal pane gives up its gaps too and moves two columns
// right, against the character pane, which never moves.
struct OffsetLayout {
    int hex_digits = 6;        // 6, 8 or 10
    int decimal_digits = 8;    // the file size's digits, at least 8
    int offset_pane_left = 2;  // its left edge holds the scroll bar
    int offset_pane_right = 9;
    int label_col = 3;  // of the row labels
    int hex_pane_left = 11;
    int hex_pane_right = 60;
    int first_hex_col = 12;  // of the first hexadecimal cell of a row
    // Header, row 2.
    int slash_col = 17;
    int decimal_col = 19;
    int name_label_col = 34;
    int name_col = 43;
    int size_label_col = 62;
    int size_col = 71;
};

// Writes value at the cursor, zero-filled to digits digits of base 10 or 16
// (lower case, or upper as the row labels have it): without a format to
// read, for the figures every move rewrites.
void put_number(int64_t value, int digits, int base, bool upper = false);

// The layout for a file of size bytes.
OffsetLayout offset_layout_for(int64_t size);
// The layout of the screen drawn now: today's until draw_main_screen chose
// one for the file open.
const OffsetLayout& offset_layout();
void choose_offset_layout(int64_t size);
