// show_error: the one window that tells the user a file operation failed.
#include "screen/error_window.h"

#include <cstring>

#include "console/console.h"
#include "screen/informing_window.h"

namespace {

struct ErrorLayout {
    Window window{5, 9, 76, 16, "Error", colour::alert};
    int first_text_row = 2;
    int most_lines = 4;
    // The longest line that keeps a blank between it and each side of the frame.
    int widest_line() const { return window.width() - 3; }
};

constexpr ErrorLayout layout;

void put_centred(int row, const char* text) {
    int length = static_cast<int>(strlen(text));
    if (length > layout.widest_line()) length = layout.widest_line();
    int interior = layout.window.width() - 1;
    layout.window.move_to(1 + (interior - length) / 2, row);
    con_print("%.*s", length, text);
}

}  // namespace

void show_error_lines(const char* const* lines, int count) {
    open_informing_window(layout.window);
    set_attr(colour::alert_text);
    int row = layout.first_text_row;
    for (int i = 0; i < count && row < layout.first_text_row + layout.most_lines; ++i)
        if (lines[i]) put_centred(row++, lines[i]);
    close_on_enter(layout.window);
}

void show_error(const char* first, const char* second, const char* third, const char* fourth) {
    const char* lines[] = {first, second, third, fourth};
    show_error_lines(lines, 4);
}
