// show_page: the rows of one page, drawn from the page buffer.
#include "screen/show_page.h"

#include "console/colours.h"
#include "console/console.h"
#include "screen/cell_look.h"
#include "screen/put_number.h"

namespace {

// Draws a page of bytes as rows of an offset label, hexadecimal pairs and character glyphs, placed
// by page_geometry(). A full pass works back from the cursor to the page's first offset, then sets
// a colour before each cell; the single-cell functions write in whatever attribute the caller has
// set. Places past the bytes read get blanks, which erase what stood there.
constexpr char hex_digits[] = "0123456789abcdef";

// A byte's two cells, at the screen columns and the row given.
void write_cells(int hex_col, int char_col, int row, const char* pair, char glyph) {
    move_to(hex_col, row);
    con_write(pair, 2);
    move_to(char_col, row);
    con_write(&glyph, 1);
}

void write_byte(int hex_col, int char_col, int row, uint8_t byte) {
    // High half first: 0x3f gives '3', then 'f'.
    char pair[2] = {hex_digits[byte >> 4], hex_digits[byte & 15]};
    write_cells(hex_col, char_col, row, pair, static_cast<char>(char_cell_glyph(byte)));
}

}  // namespace

void show_byte_cells(int col, int row, uint8_t byte) {
    write_byte(hex_cell_col(col), char_cell_col(col), page_cell_row(row), byte);
}

void show_blank_cells(int col, int row) {
    write_cells(hex_cell_col(col), char_cell_col(col), page_cell_row(row), "  ", ' ');
}

// The geometry is read once: a whole page is drawn cell by cell.
void show_page(int count, int64_t offset, const uint8_t* data, int col, int row, const ViewState* looks) {
    const PageGeometry& geometry = page_geometry();
    int rows = geometry.rows, per_row = geometry.bytes_per_row, label_col = geometry.label_col;
    int digits = geometry.hex_digits, first_hex_col = geometry.first_hex_col;
    int first_char_col = geometry.first_char_col, first_row = geometry.first_row;
    if (count < 0) count = 0;
    if (count > rows * per_row) count = rows * per_row;
    // With 16 bytes a row, offset 0x123 at column 3, row 2 has index 35, so the page starts at
    // 0x100.
    int64_t page_start = offset - page_index(col, row);
    // Most pages show nothing but the cursor: their looks need no asking.
    bool plain = !looks || page_is_plain(*looks);
    // No index equals -1, so without looks no cell is drawn as the cursor.
    int cursor = looks ? cursor_index(*looks) : -1;
    for (int r = 0, i = 0; r < rows; ++r) {
        int screen_row = first_row + r;
        // Set again for each row, as the cells of the row above left their own colour.
        set_attr(colour::page);
        move_to(label_col, screen_row);
        if (i < count)
            put_number(page_start + i, digits, 16, true);
        else
            con_print("%*s", digits, "");
        for (int c = 0; c < per_row; ++c, ++i) {
            bool valid = i < count;
            // The cursor is tested first, so it shows even past the last byte. A null looks makes
            // the page plain, so cell_look never dereferences it.
            CellLook look = i == cursor       ? CellLook::cursor
                            : !valid || plain ? CellLook::page
                                              : cell_look(*looks, i);
            set_attr(look_colour(look));
            if (valid)
                write_byte(first_hex_col + 3 * c, first_char_col + c, screen_row, data[i]);
            else
                write_cells(first_hex_col + 3 * c, first_char_col + c, screen_row, "  ", ' ');
        }
    }
    set_attr(colour::page);
}

void show_page(const ViewState& view) {
    show_page(view.page.count, view.cursor_offset, view.page.data.data(), view.cursor_col, view.cursor_row,
              &view);
}
