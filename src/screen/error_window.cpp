// show_error: the one window that tells the user a file operation failed.
#include "screen/error_window.h"

#include <cstring>
#include <initializer_list>

#include "screen/console.h"
#include "screen/window.h"

namespace {

struct ErrorLayout {
    int left = 5, top = 10, right = 76, bottom = 16;
    int first_text_row = 12;
    // The longest line that keeps a blank between it and each side of the frame.
    int widest_line() const { return right - left - 3; }
    int legend_col() const { return right - 2 - static_cast<int>(strlen("ENTER continue")) + 1; }
};

constexpr ErrorLayout layout;

void put_centred(int row, const char* text) {
    int length = static_cast<int>(strlen(text));
    if (length > layout.widest_line()) length = layout.widest_line();
    int interior = layout.right - layout.left - 1;
    move_to(layout.left + 1 + (interior - length) / 2, row);
    con_print("%.*s", length, text);
}

}  // namespace

void show_error(const char* first, const char* second, const char* third) {
    box_window(window_op::open, layout.left, layout.top, layout.right, layout.bottom, "Error", 4, 14);
    move_to(layout.legend_col(), layout.bottom);
    con_print("ENTER continue");
    set_attr(0x4F);
    int row = layout.first_text_row;
    for (const char* line : {first, second, third})
        if (line) put_centred(row++, line);
    wait_for_enter();
    box_window(window_op::close, layout.left, layout.top, layout.right, layout.bottom, "", 0, 0);
}
