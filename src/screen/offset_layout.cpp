// offset_layout: the widths of the offsets and the columns that follow
// from them, worked out once for the file open.
#include "screen/offset_layout.h"

#include "console/console.h"

namespace {

OffsetLayout chosen;

int decimal_digits_of(int64_t value) {
    int digits = 1;
    for (; value >= 10; value /= 10) ++digits;
    return digits;
}

}  // namespace

void put_number(int64_t value, int digits, int base, bool upper) {
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[20];
    if (digits > 20) digits = 20;
    uint64_t rest = static_cast<uint64_t>(value);
    for (int i = digits - 1; i >= 0; --i, rest /= base) text[i] = symbols[rest % base];
    con_write(text, digits);
}

OffsetLayout offset_layout_for(int64_t size) {
    OffsetLayout layout;
    if (size <= int64_t{1} << 24) return layout;
    layout.hex_digits = size <= int64_t{1} << 32 ? 8 : 10;
    layout.decimal_digits = decimal_digits_of(size) > 8 ? decimal_digits_of(size) : 8;
    layout.offset_pane_left = 1;
    layout.label_col = 2;
    layout.offset_pane_right = layout.label_col + layout.hex_digits;
    if (layout.hex_digits == 10) {
        layout.hex_pane_left = 13;
        layout.hex_pane_right = 61;
        layout.first_hex_col = 14;
    }
    // The header's offset fields widen in place; the name and the size give
    // way only where the figures would reach them.
    layout.slash_col = 10 + layout.hex_digits + 1;
    layout.decimal_col = layout.slash_col + 2;
    int decimal_end = layout.decimal_col + layout.decimal_digits - 1;
    if (decimal_end + 2 > layout.name_label_col) layout.name_label_col = decimal_end + 2;
    layout.name_col = layout.name_label_col + 9;
    if (layout.size_col + layout.decimal_digits - 1 > 80) {
        layout.size_col = 81 - layout.decimal_digits;
        layout.size_label_col = layout.size_col - 9;
    }
    return layout;
}

const OffsetLayout& offset_layout() {
    return chosen;
}

void choose_offset_layout(int64_t size) {
    chosen = offset_layout_for(size);
}
