// Every colour on screen, named by what it colours: PC text attribute bytes,
// background x 16 + foreground.
#pragma once

#include <cstdint>

namespace colour {

// The sixteen PC colours; a background takes the first eight.
enum Colour : uint8_t {
    black = 0,
    blue = 1,
    green = 2,
    cyan = 3,
    red = 4,
    magenta = 5,
    brown = 6,
    light_grey = 7,
    dark_grey = 8,
    light_blue = 9,
    light_green = 10,
    light_cyan = 11,
    light_red = 12,
    light_magenta = 13,
    yellow = 14,
    white = 15,
};

constexpr uint8_t on(Colour foreground, Colour background) {
    return static_cast<uint8_t>(background * 16 + foreground);
}
constexpr int background_of(uint8_t attribute) {
    return attribute / 16;
}
constexpr int foreground_of(uint8_t attribute) {
    return attribute % 16;
}

// The terminal's own look: a cleared screen, the shell's screen, the way out.
constexpr uint8_t plain = on(light_grey, black);
// The screen cleared before the main screen is drawn.
constexpr uint8_t blank = on(black, black);
// The shaded rows behind the panes.
constexpr uint8_t backdrop = on(light_grey, black);
// A shadowed cell keeps its character and takes this.
constexpr uint8_t shadow = on(dark_grey, black);

// Row 1 with the program's name, and row 25.
constexpr uint8_t title_bar = on(white, green);
constexpr uint8_t bottom_bar = on(white, green);
// " Read-only " on row 1.
constexpr uint8_t read_only_mark = on(yellow, red);
// " Typing " in the same place while typing mode is on.
constexpr uint8_t typing_mark = on(yellow, red);
// " Writing ... " at the right of row 1 while a change waits on the disk.
constexpr uint8_t busy_mark = on(yellow, red);
// Rows 2 and 24 behind the header and the key legend.
constexpr uint8_t header_bar = on(black, light_grey);
// "Offset", "Filename", "Filesize" and the key legend's labels.
constexpr uint8_t header_label = on(dark_grey, light_grey);
// The header's figures and name, and the key legend's key names.
constexpr uint8_t header_value = on(red, light_grey);

// The three panes, the bytes of the page and the scroll bar.
constexpr uint8_t pane = on(white, blue);
constexpr uint8_t page = on(white, blue);
constexpr uint8_t scroll_bar = on(white, blue);
constexpr uint8_t pane_title = on(white, blue);
constexpr uint8_t inactive_pane_title = on(light_blue, blue);
// The cursor's cell in both panes.
constexpr uint8_t cursor = on(white, green);
// The selected bytes in both panes: no other cell has a cyan ground, so a
// terminal without colours can give the selection a style of its own.
constexpr uint8_t selection = on(white, cyan);
// The whole search match the cursor stands on: no other cell has a brown
// ground.
constexpr uint8_t match = on(black, brown);
// A byte that differs from the file it is compared with: the page's ground
// in a colour no other cell has on it.
constexpr uint8_t difference = on(light_red, blue);
// The console cursor parked at column 79, row 25, invisible on row 25.
constexpr uint8_t parked_cursor = on(green, green);
// The byte being typed at the cursor's cell.
constexpr uint8_t edit_field = on(white, red);

// Dialogs and information windows, and their quieter and marked texts.
constexpr uint8_t window = on(white, green);
constexpr uint8_t window_dim = on(dark_grey, green);
constexpr uint8_t window_mark = on(red, green);
// The save and quit prompts and the error windows, and their texts.
constexpr uint8_t alert = on(yellow, red);
constexpr uint8_t alert_text = on(white, red);
// The "Load a file" window and its messages.
constexpr uint8_t file_window = on(white, blue);
constexpr uint8_t file_message = on(yellow, blue);
// The text fields: file name, search pattern, go-to numbers.
constexpr uint8_t field = on(dark_grey, light_grey);

// The two bars over the command interpreter's screen.
constexpr uint8_t shell_title_bar = on(white, red);
constexpr uint8_t shell_hint_bar = on(white, blue);

}  // namespace colour
