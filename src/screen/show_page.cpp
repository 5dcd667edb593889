// show_page: the rows of one page, drawn from the page buffer.
#include "screen/show_page.h"

#include "console/colours.h"
#include "console/console.h"
#include "screen/put_number.h"

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void write_cells(int col, int row, const char* pair, char glyph) {
    move_to(hex_cell_col(col), page_cell_row(row));
    con_write(pair, 2);
    move_to(char_cell_col(col), page_cell_row(row));
    con_write(&glyph, 1);
}

}  // namespace

void show_byte_cells(int col, int row, uint8_t byte) {
    char pair[2] = {hex_digits[byte >> 4], hex_digits[byte & 15]};
    write_cells(col, row, pair, static_cast<char>(char_cell_glyph(byte)));
}

void show_blank_cells(int col, int row) {
    write_cells(col, row, "  ", ' ');
}

void show_page(int count, int64_t offset, const uint8_t* data, int col, int row, PageSpan selected) {
    const PageGeometry& geometry = page_geometry();
    if (count < 0) count = 0;
    if (count > geometry.bytes_per_page) count = geometry.bytes_per_page;
    int64_t page_start = offset - page_index(col, row);
    for (int r = 0, i = 0; r < geometry.rows; ++r) {
        set_attr(colour::page);
        move_to(geometry.label_col, page_cell_row(r));
        if (i < count)
            put_number(page_start + i, geometry.hex_digits, 16, true);
        else
            con_print("%*s", geometry.hex_digits, "");
        for (int c = 0; c < geometry.bytes_per_row; ++c, ++i) {
            bool valid = i < count;
            bool in_selection = valid && i >= selected.first && i <= selected.last;
            set_attr(in_selection ? colour::selection : colour::page);
            if (valid)
                show_byte_cells(c, r, data[i]);
            else
                show_blank_cells(c, r);
        }
    }
    set_attr(colour::page);
}
