// open_search_window: the Hex, Ascii and Decimal pattern windows.
#include "search/search_window.h"

#include <cstdio>

#include "console/colours.h"
#include "console/console.h"

namespace {

// Lays out and draws the windows in which a pattern, a fill or a replacement is typed. Every
// function takes a PatternWindow and finds its columns in this table, whose rows must stand in the
// order of that enum. Opening draws the frame, divider and empty field, then the right-hand part:
// a search's settings, or the length of the run to be overwritten. Nothing here remembers which
// window is open, so the messages, the percentage, the legend and the closing must be given the
// value it was opened with.
const SearchWindowLayout layouts[] = {
    {{6, 10, 75, 16, "Hex Search", colour::window}, 56, 58, "Hex", 2, 6, 49, 32, 22},
    {{21, 10, 60, 16, "Ascii Search", colour::window}, 26, 28, "Ascii", 2, 8, 17, 16, 7},
    {{23, 10, 58, 16, "Decimal Search", colour::window}, 22, 24, "Decimal", 2, 10, 11, 10, 5},
    // Ten columns more on the left, so its texts stand where the other's do.
    {{13, 10, 58, 16, "Decimal Search", colour::window}, 32, 34, "Decimal", 2, 10, 21, 20, 15},
};

}  // namespace

const SearchWindowLayout& search_window_layout(PatternWindow window) {
    return layouts[static_cast<int>(window)];
}

namespace {

// "2) n/a" in a Decimal window while its bytes are as they always were.
const char* decimal_form(const SearchSettings& settings) {
    bool little = settings.byte_order == 1;
    switch (settings.decimal_width) {
        case 2: return little ? "2) LE 16bit" : "2) BE 16bit";
        case 4: return little ? "2) LE 32bit" : "2) BE 32bit";
        case 8: return little ? "2) LE 64bit" : "2) BE 64bit";
        // Reached with width 0, where the byte count depends on the value typed, so at most the
        // byte order can be named.
        default: return little ? "2) LE" : "2) n/a";
    }
}

// The joints go over the frame itself, in row 0 and row height(), so the window must be open
// before this is called.
void draw_divider(const Window& window, int col) {
    window.put_glyph(col, 0, 0xCB);
    for (int row = 1; row < window.height(); ++row) window.put_glyph(col, row, 0xBA);
    window.put_glyph(col, window.height(), 0xCA);
}

void draw_config(PatternWindow window, const SearchSettings& settings) {
    // In the order of StartMode.
    static const char* const where[] = {"1) Cursor", "1) Start", "1) Cursor", "1) End"};
    const SearchWindowLayout& layout = search_window_layout(window);
    const char* second = "2) n/a";
    InputKind kind = notation_of(window);
    if (kind == InputKind::ascii) second = settings.case_mode == CaseMode::specific ? "2) Exact" : "2) Rough";
    if (kind == InputKind::decimal) second = decimal_form(settings);
    set_attr(colour::window_dim);
    layout.window.put(layout.config_col, field_row, where[static_cast<int>(settings.start_mode)]);
    layout.window.put(layout.config_col, field_row + 1, second);
    // Both cursor modes show "1) Cursor" in the first row, and only this row tells them apart.
    layout.window.put(layout.config_col, field_row + 2,
                      goes_forward(settings.start_mode) ? "3) Forward" : "3) Back");
    if (settings.wrap) layout.window.put(layout.config_col, field_row + 3, "4) Wrap");
}

}  // namespace

PatternWindow pattern_window(InputKind kind, int decimal_width) {
    switch (kind) {
        case InputKind::hex: return PatternWindow::hex;
        case InputKind::ascii: return PatternWindow::ascii;
        case InputKind::decimal: break;
    }
    // Only a width of 8 gets the wide window, since a 64-bit value can run to 20 digits; widths 0,
    // 2 and 4 share the narrow one. The width has no effect on the other two kinds.
    return decimal_width == 8 ? PatternWindow::wide_decimal : PatternWindow::decimal;
}

InputKind notation_of(PatternWindow window) {
    switch (window) {
        case PatternWindow::hex: return InputKind::hex;
        case PatternWindow::ascii: return InputKind::ascii;
        case PatternWindow::decimal:
        case PatternWindow::wide_decimal: break;
    }
    // Both decimal windows come back to one kind, so this undoes pattern_window except for the
    // width.
    return InputKind::decimal;
}

const Window& search_window(PatternWindow window) {
    return search_window_layout(window).window;
}

namespace {

void draw_window(PatternWindow which, const char* title, const char* config, bool escape_legend) {
    const SearchWindowLayout& layout = search_window_layout(which);
    const Window& window = layout.window;
    // A copy, because the table is const and its title is the search's. Only the opening needs the
    // other title; all later drawing goes through the table's own window, which has the same place
    // and size.
    Window titled = window;
    titled.title = title;
    titled.open();
    if (escape_legend) put_search_legend(which, "ESC quit");
    set_attr(colour::window);
    draw_divider(window, layout.divider_col);
    window.put(layout.config_col, 0, config);
    window.put(layout.label_col, field_row, layout.label);
    set_attr(colour::field);
    window.move_to(layout.field_col, field_row);
    // An empty string padded to field_width prints just that many blanks, which paint the field in
    // the colour set above.
    con_print("%*s", layout.field_width, "");
}

}  // namespace

void open_search_window(PatternWindow window, const SearchSettings& settings, bool escape_legend) {
    draw_window(window, search_window_layout(window).window.title, "Config", escape_legend);
    draw_config(window, settings);
    // draw_config leaves its own colour set, so the field's colour and the cursor are put back
    // last, ready for typing.
    set_attr(colour::field);
    move_to_field(window);
}

namespace {

// A window for bytes that go over a run of length bytes: the run's length
// under the heading where a search's window has its choices.
void open_run_window(PatternWindow window, const char* title, const char* heading, int64_t length) {
    draw_window(window, title, heading, true);
    const SearchWindowLayout& layout = search_window_layout(window);
    set_attr(colour::window_dim);
    layout.window.move_to(layout.config_col, field_row);
    con_print("%lld", static_cast<long long>(length));
    layout.window.put(layout.config_col, field_row + 1, length == 1 ? "byte" : "bytes");
    set_attr(colour::field);
    move_to_field(window);
}

}  // namespace

void open_fill_window(PatternWindow window, int64_t length) {
    open_run_window(window, window == PatternWindow::ascii ? "Ascii Fill" : "Hex Fill", "Over", length);
}

void open_replace_window(PatternWindow window, int length, bool every_match) {
    static const char* const titles[][2] = {{"Hex Replace", "Hex Replace all"},
                                            {"Ascii Replace", "Ascii Replace all"},
                                            {"Decimal Replace", "Decimal Replace all"}};
    // notation_of folds the two decimal windows into one, so three rows of titles are enough;
    // every_match picks the column, false being 0 and true 1. The wide decimal window with
    // every_match set is titled "Decimal Replace all".
    open_run_window(window, titles[static_cast<int>(notation_of(window))][every_match], "With", length);
}

void close_search_window(PatternWindow window) {
    search_window(window).close();
}

void move_to_field(PatternWindow window) {
    const SearchWindowLayout& layout = search_window_layout(window);
    layout.window.move_to(layout.field_col, field_row);
}

// Blanks after the text take away a percentage shown before it.
void show_search_message(PatternWindow window, const char* text) {
    // Room for 17 characters and the terminator; snprintf cuts a longer text. "Found it, wrapped"
    // fills it exactly.
    char padded[18];
    snprintf(padded, sizeof padded, "%-17s", text);
    set_attr(colour::window);
    const SearchWindowLayout& layout = search_window_layout(window);
    layout.window.put(layout.message_col, message_row, padded);
}

void show_search_progress(PatternWindow window, int percent) {
    char text[8];
    snprintf(text, sizeof text, "%3d%%", percent);
    set_attr(colour::window);
    const SearchWindowLayout& layout = search_window_layout(window);
    // "Searching ..." is 13 characters long, so the percentage follows it: 7 shows as "Searching
    // ...   7%". Its four characters take columns 13 to 16 of the message, the last of the 17 that
    // show_search_message overwrites. A longer message would lose its end to the percentage.
    layout.window.put(layout.message_col + 13, message_row, text);
}

void put_search_legend(PatternWindow window, const char* legend) {
    const SearchWindowLayout& layout = search_window_layout(window);
    layout.window.put_legend(legend, layout.divider_col);
}
