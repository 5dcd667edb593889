// The main screen's layout as one value: the page's shape (its rows and the
// bytes in each) and where the panes, the scroll bar, the header's fields,
// the legend and the parked cursor stand, all worked out from that shape and
// the offsets' width. No other code knows a screen or page size.
#pragma once

#include <cstdint>

#include "session/view_state.h"

// A frame's corners on screen, columns and rows 1-based.
struct Frame {
    int left, top, right, bottom;
};

// The page: rows of bytes_per_row bytes.
struct PageShape {
    int bytes_per_row = 16;
    int rows = 16;
};

struct PageGeometry {
    int bytes_per_row;
    int rows;
    int bytes_per_page;
    // The screen the layout fills, from its top-left corner.
    int columns;
    int lines;
    // Up to 16 MiB every figure fits six hexadecimal and eight decimal
    // digits; past that both widen (8 hexadecimal digits to 4 GiB, 10 to
    // 1 TiB; as many decimal ones as the file size has).
    int hex_digits;
    int decimal_digits;
    // The panes stay for the whole run; the scroll bar runs down the offset
    // pane's left edge, beside the rows of bytes.
    Frame offset_pane;
    Frame hex_pane;
    Frame char_pane;
    int label_col;       // of the row labels
    int first_hex_col;   // of the first hexadecimal cell of a row
    int first_char_col;  // of the first character cell of a row
    int first_row;       // of the page's first row of bytes
    int track_top;       // the scroll bar's up arrow; the marker runs below it
    int track_bottom;    // and above the down arrow
    int title_row;
    // The header.
    int header_row;
    int offset_label_col;
    int hex_offset_col;
    int slash_col;
    int decimal_col;
    int name_label_col;
    int name_col;
    int size_label_col;
    int size_col;
    // The legend, and the bar below it.
    int legend_row;
    int legend_col;
    int bottom_row;
    // How far the windows, laid out for 80x25, move to stand over the
    // middle of a larger screen.
    int window_shift_col;
    int window_shift_row;
    // Where the console cursor rests while no field takes it.
    int park_col;
    int park_row;
};

// How the page takes the terminal: classic keeps the 80x25 screen at the
// top-left corner whatever the size; row_bytes, when not 0, asks for that
// many bytes a row (a multiple of 8), held to what the width allows.
struct PageOptions {
    bool classic = false;
    int row_bytes = 0;
};
void set_page_options(const PageOptions& options);

// The layout of a page of this shape for a file of size bytes, on a screen
// columns wide (never taken as narrower than the shape needs): what
// the shape leaves over of the width is backdrop, half on each side.
PageGeometry page_geometry_for(int64_t size, PageShape shape = {}, int columns = 0);
// The shape a screen of columns x lines shows: a row of bytes for each line
// past 25, bytes per row in steps of 8 to the most that fit.
PageShape page_shape_for(int columns, int lines, const PageOptions& options);
// Lays the screen out for a file of size bytes at the console's size:
// draw_main_screen does.
void choose_page_geometry(int64_t size);

namespace geometry_detail {
extern PageGeometry chosen;  // only choose_page_geometry writes it
}
// The layout of the screen drawn now: for an empty file until
// choose_page_geometry chose one for the file open. Read at every cell
// drawn, so it is inline.
inline const PageGeometry& page_geometry() {
    return geometry_detail::chosen;
}

// Page column c, row r has its hexadecimal cell (two characters) at column
// hex_cell_col(c) and its character cell at char_cell_col(c), both on row
// page_cell_row(r).
inline int hex_cell_col(int col) {
    return page_geometry().first_hex_col + 3 * col;
}
inline int char_cell_col(int col) {
    return page_geometry().first_char_col + col;
}
inline int page_cell_row(int row) {
    return page_geometry().first_row + row;
}

// The number of the page, counted from the file's start in pages of the
// shown size, that holds the cursor.
inline int64_t page_number(const ViewState& view) {
    return static_cast<int64_t>(static_cast<uint64_t>(view.cursor_offset) /
                                static_cast<uint64_t>(page_geometry().bytes_per_page));
}
// The index within the page of the byte at page column `col`, row `row`.
inline int page_index(int col, int row) {
    return row * page_geometry().bytes_per_row + col;
}
// The byte index of the cursor within the page.
inline int cursor_index(const ViewState& view) {
    return page_index(view.cursor_col, view.cursor_row);
}

// Leaves the console cursor where it rests between keys, out of the page.
void park_cursor();
// The left column, on the 80x25 screen, of a window width columns wide
// (corner to corner) that stands in the middle of it.
int centred_left(int width);
