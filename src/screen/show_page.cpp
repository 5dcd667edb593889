// show_page: the sixteen rows of one page, drawn from the page buffer.
#include "screen/show_page.h"

#include "screen/console.h"

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

}  // namespace

void show_page(int count, int32_t offset, const uint8_t* data, int col, int row) {
    if (count < 0) count = 0;
    if (count > 256) count = 256;
    int32_t page_start = offset - 16 * row - col;
    set_attr(0x1F);
    for (int i = 0; i < 256; ++i) {
        int c = i % 16;
        int r = i / 16;
        bool valid = i < count;
        if (c == 0) {
            move_to(3, 5 + r);
            if (valid)
                con_print("%06lX", static_cast<long>(page_start + 16 * r));
            else
                con_print("      ");
        }
        move_to(12 + 3 * c, 5 + r);
        char pair[2] = {' ', ' '};
        if (valid) {
            pair[0] = hex_digits[data[i] >> 4];
            pair[1] = hex_digits[data[i] & 15];
        }
        con_write(pair, 2);
        move_to(63 + c, 5 + r);
        char glyph = valid ? static_cast<char>(char_cell_glyph(data[i])) : ' ';
        con_write(&glyph, 1);
    }
}
