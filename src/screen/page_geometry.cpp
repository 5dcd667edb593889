// page_geometry: where everything on the main screen stands, worked out
// once for the page's shape and the file open.
#include "screen/page_geometry.h"

#include "console/console.h"

namespace {

int decimal_digits_of(int64_t value) {
    int digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

// Left to right: a column of backdrop, the offset pane (its frame, the row
// labels, its frame), a gap, the hexadecimal pane (a blank, then three
// columns a byte), a gap, the character pane (a blank, a column a byte) and
// a column of backdrop. For 8 digits the offset pane grows into the
// backdrop on its left and the gap on its right; for 10 the hexadecimal
// pane gives up its gaps too and moves two columns right, against the
// character pane, which never moves. On a wider screen all of it moves
// right by margin.
void lay_out_columns(PageGeometry& g, int margin) {
    bool wide = g.hex_digits > 6;
    bool widest = g.hex_digits >= 10;
    g.offset_pane.left = margin + (wide ? 1 : 2);
    g.label_col = g.offset_pane.left + 1;
    g.offset_pane.right = g.label_col + g.hex_digits;
    g.hex_pane.left = g.offset_pane.right + (wide ? 1 : 2);
    g.first_hex_col = g.hex_pane.left + 1;
    g.hex_pane.right = g.first_hex_col + 3 * g.bytes_per_row - (widest ? 1 : 0);
    g.char_pane.left = g.hex_pane.right + (widest ? 1 : 2);
    g.first_char_col = g.char_pane.left + 1;
    g.char_pane.right = g.first_char_col + g.bytes_per_row;
    g.columns = g.char_pane.right + 1 + margin;
}

// Top to bottom: the title line, the header, a row of backdrop, the panes
// (their frames about the rows of bytes), two rows of backdrop, the legend
// and the bottom bar.
void lay_out_rows(PageGeometry& g) {
    g.title_row = 1;
    g.header_row = 2;
    int pane_top = g.header_row + 2;
    g.first_row = pane_top + 1;
    int pane_bottom = g.first_row + g.rows;
    for (Frame* pane : {&g.offset_pane, &g.hex_pane, &g.char_pane}) {
        pane->top = pane_top;
        pane->bottom = pane_bottom;
    }
    g.track_top = g.first_row;
    g.track_bottom = g.first_row + g.rows - 1;
    g.legend_row = pane_bottom + 3;
    g.legend_col = 2;
    g.bottom_row = g.legend_row + 1;
    g.lines = g.bottom_row;
}

// The offset fields widen in place; the name and the size give way only
// where the figures would reach them. The size stands over the character
// pane; on a wider screen the fields spread with the panes.
void lay_out_header(PageGeometry& g, int margin) {
    constexpr int label_width = 9;  // "Filename " and "Filesize "
    g.offset_label_col = 3 + margin;
    g.hex_offset_col = 10 + margin;
    g.slash_col = g.hex_offset_col + g.hex_digits + 1;
    g.decimal_col = g.slash_col + 2;
    int decimal_end = g.decimal_col + g.decimal_digits - 1;
    int name_label_col = 34 + margin + 2 * (g.bytes_per_row > 16 ? g.bytes_per_row - 16 : 0);
    g.name_label_col = decimal_end + 2 > name_label_col ? decimal_end + 2 : name_label_col;
    g.name_col = g.name_label_col + label_width;
    g.size_label_col = g.char_pane.left;
    g.size_col = g.size_label_col + label_width;
    if (g.size_col + g.decimal_digits - 1 > g.columns - margin) {
        g.size_col = g.columns - margin + 1 - g.decimal_digits;
        g.size_label_col = g.size_col - label_width;
    }
}

PageOptions page_options;

// The columns a page of bytes_per_row bytes takes, backdrop on both sides
// included: 80 for 16, and four more for each byte past that.
int columns_for(int bytes_per_row) {
    return 80 + 4 * (bytes_per_row - 16);
}

}  // namespace

PageGeometry geometry_detail::chosen = page_geometry_for(0);

void set_page_options(const PageOptions& options) {
    page_options = options;
}

PageShape page_shape_for(int columns, int lines, const PageOptions& options) {
    PageShape shape;
    if (options.classic) return shape;
    if (lines > 25) shape.rows += lines - 25;
    int most = 16 + 8 * ((columns > 80 ? columns - 80 : 0) / 32);
    int wanted = options.row_bytes > 0 ? options.row_bytes : most;
    shape.bytes_per_row = wanted < most ? wanted : most;
    return shape;
}

PageGeometry page_geometry_for(int64_t size, PageShape shape, int columns) {
    PageGeometry g{};
    g.bytes_per_row = shape.bytes_per_row;
    g.rows = shape.rows;
    g.bytes_per_page = shape.bytes_per_row * shape.rows;
    g.hex_digits = size <= int64_t{1} << 24 ? 6 : size <= int64_t{1} << 32 ? 8 : 10;
    g.decimal_digits = decimal_digits_of(size) > 8 ? decimal_digits_of(size) : 8;
    int needed = columns_for(shape.bytes_per_row);
    int margin = columns > needed ? (columns - needed) / 2 : 0;
    lay_out_columns(g, margin);
    // An odd column over goes to the right-hand backdrop.
    if (columns > g.columns) g.columns = columns;
    lay_out_rows(g);
    // The header keeps the room of a page of 16 bytes a row at the least.
    int header_needed = needed > 80 ? needed : 80;
    lay_out_header(g, columns > header_needed ? (columns - header_needed) / 2 : 0);
    // The last column is left alone: a glyph there could scroll the screen.
    g.park_col = g.columns - 1;
    g.park_row = g.bottom_row;
    g.window_shift_col = (g.columns - 80) / 2;
    g.window_shift_row = (g.lines - 25) / 2;
    return g;
}

// The classic screen keeps the top-left 80x25 whatever the console's size.
void choose_page_geometry(int64_t size) {
    const Screen& screen = console_screen();
    PageShape shape = page_shape_for(screen.columns, screen.rows, page_options);
    if (page_options.classic)
        geometry_detail::chosen = page_geometry_for(size, shape);
    else
        geometry_detail::chosen = page_geometry_for(size, shape, screen.columns);
}

void park_cursor() {
    move_to(page_geometry().park_col, page_geometry().park_row);
}

int centred_left(int width) {
    return (80 + 2 - width) / 2;
}
