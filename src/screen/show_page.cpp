// show_page: the sixteen rows of one page, drawn from the page buffer.
#include "screen/show_page.h"

#include "console/colours.h"
#include "console/console.h"
#include "screen/cell_look.h"

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

void write_cells(int row, int col, const char* pair, char glyph) {
    move_to(hex_cell_col(col), page_cell_row(row));
    con_write(pair, 2);
    move_to(char_cell_col(col), page_cell_row(row));
    con_write(&glyph, 1);
}

}  // namespace

void show_byte_cells(int row, int col, uint8_t byte) {
    char pair[2] = {hex_digits[byte >> 4], hex_digits[byte & 15]};
    write_cells(row, col, pair, static_cast<char>(char_cell_glyph(byte)));
}

void show_blank_cells(int row, int col) {
    write_cells(row, col, "  ", ' ');
}

void show_page(int count, int64_t offset, const uint8_t* data, int col, int row, const ViewState* looks) {
    if (count < 0) count = 0;
    if (count > 256) count = 256;
    int64_t page_start = offset - 16 * row - col;
    const OffsetLayout& layout = offset_layout();
    // Most pages show nothing but the cursor: their looks need no asking.
    bool plain = !looks || page_is_plain(*looks);
    int cursor = looks ? cursor_index(*looks) : -1;
    set_attr(colour::page);
    for (int i = 0; i < 256; ++i) {
        int c = i % 16;
        int r = i / 16;
        bool valid = i < count;
        if (c == 0) {
            set_attr(colour::page);
            move_to(layout.label_col, page_cell_row(r));
            if (valid)
                put_number(page_start + 16 * r, layout.hex_digits, 16, true);
            else
                con_print("%*s", layout.hex_digits, "");
        }
        CellLook look = i == cursor       ? CellLook::cursor
                        : !valid || plain ? CellLook::page
                                          : cell_look(*looks, i);
        set_attr(look_colour(look));
        if (valid)
            show_byte_cells(r, c, data[i]);
        else
            show_blank_cells(r, c);
    }
    set_attr(colour::page);
}

void show_page(const ViewState& view) {
    show_page(view.page.count, view.cursor_offset, view.page.data, view.cursor_col, view.cursor_row, &view);
}
