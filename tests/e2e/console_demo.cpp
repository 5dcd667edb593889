// console_demo: draws a window over a background of CP437 glyphs and shows
// the code of every key read, for the terminal's end-to-end test. 'q' or ESC
// twice ends it; 's' hands the terminal to a child shell line and takes it back.
#include <cstdio>
#include <cstdlib>

#include "console/backend.h"
#include "console/console.h"
#include "console/keys.h"
#include "screen/window.h"
#include "terminal/terminal.h"

namespace {

const char glyphs[] = "\x01\x02\x03\x04 \xB0\xB1\xB2 \x18\x19\x1A\x1B \x7F \xFA\xFB\xFE";

void draw_background() {
    set_attr(0x19);
    clear_screen();
    for (int row = 1; row <= 25; ++row) {
        move_to(1, row);
        for (int col = 1; col < 80; ++col) con_print("%c", '\xB1');
    }
    set_attr(0x70);
    move_to(1, 1);
    clear_to_eol();
    con_print(" Console demo");
    set_attr(0x1E);
    move_to(3, 3);
    con_print("%s", glyphs);
    // The last cell, put in place: printing there would scroll the console,
    // and showing it must not scroll the terminal.
    const uint8_t corner[2] = {0xFE, 0x4E};
    restore_cells(80, 25, 80, 25, corner);
}

void draw_window() {
    constexpr Window keys_window{20, 6, 60, 14, "Keys", colour::window};
    keys_window.open();
    move_to(22, 8);
    con_print("Press keys; q or ESC twice ends.");
    move_to(22, 10);
    con_print("Last key: ----");
}

void show_key(uint16_t key, int count) {
    set_attr(0x2F);
    move_to(32, 10);
    con_print("%04X", key);
    move_to(22, 12);
    con_print("Keys read: %d", count);
}

// A child with the terminal, as the shell command has it: two bars, its
// output from row 3, then the screen as it was.
void run_child() {
    // The grid takes the terminal's size, which a resize may have changed.
    int columns = console_screen().columns, rows = console_screen().rows;
    std::vector<uint8_t> image(static_cast<size_t>(columns) * rows * 2);
    save_cells(1, 1, columns, rows, image.data());
    set_attr(0x07);
    clear_screen();
    set_attr(0x4F);
    clear_to_eol();
    con_print("%-*s", columns, "Child bar one");
    set_attr(0x1F);
    clear_to_eol();
    con_print("%-*s", columns, "Child bar two");
    set_attr(0x07);
    console_backend()->suspend();
    int status = system("echo CHILD-OUTPUT; read line");
    console_backend()->resume(console_screen());
    restore_cells(1, 1, columns, rows, image.data());
    (void)status;
}

}  // namespace

int main() {
    std::string error;
    if (!terminal_open(error)) {
        printf("%s\n", error.c_str());
        return 1;
    }
    draw_background();
    draw_window();
    uint16_t previous = 0;
    for (int count = 1;; ++count) {
        set_attr(0x2F);
        move_to(36, 10);
        uint16_t key = read_key();
        show_key(key, count);
        if ((key & 0xFF) == 'q' || (key == key::escape && previous == key::escape)) break;
        if ((key & 0xFF) == 's') run_child();
        previous = key;
    }
    terminal_close();
    return 0;
}
