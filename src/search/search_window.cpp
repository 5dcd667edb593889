// open_search_window: the Hex, Ascii and Decimal pattern windows.
#include "search/search_window.h"

#include <cstdio>

#include "console/colours.h"
#include "console/console.h"

namespace {

const SearchWindowLayout layouts[] = {
    {{6, 10, 75, 16, "Hex Search", colour::window}, 56, 58, "Hex", 2, 6, 49, 32, 22},
    {{21, 10, 60, 16, "Ascii Search", colour::window}, 26, 28, "Ascii", 2, 8, 17, 16, 7},
    {{23, 10, 58, 16, "Decimal Search", colour::window}, 22, 24, "Decimal", 2, 10, 11, 10, 5},
};

// In the order of InputKind.
const SearchWindowLayout& layout_of(InputKind kind) {
    return layouts[static_cast<int>(kind)];
}

void draw_divider(const Window& window, int col) {
    window.put_glyph(0, col, 0xCB);
    for (int row = 1; row < window.height(); ++row) window.put_glyph(row, col, 0xBA);
    window.put_glyph(window.height(), col, 0xCA);
}

void draw_config(InputKind kind, const SearchSettings& settings) {
    static const char* const where[] = {"1) Cursor", "1) Start", "1) Cursor", "1) End"};
    const SearchWindowLayout& layout = layout_of(kind);
    bool forward =
        settings.start_mode == StartMode::cursor_forward || settings.start_mode == StartMode::start_forward;
    const char* letter_case = "2) n/a";
    if (kind == InputKind::ascii)
        letter_case = settings.case_mode == CaseMode::exact ? "2) Exact" : "2) Rough";
    set_attr(colour::window_dim);
    layout.window.put(field_row, layout.config_col, where[static_cast<int>(settings.start_mode)]);
    layout.window.put(field_row + 1, layout.config_col, letter_case);
    layout.window.put(field_row + 2, layout.config_col, forward ? "3) Forward" : "3) Back");
}

}  // namespace

const SearchWindowLayout& search_window_layout(InputKind kind) {
    return layout_of(kind);
}

const Window& search_window(InputKind kind) {
    return layout_of(kind).window;
}

namespace {

void draw_window(InputKind kind, const char* title, const char* config, bool escape_legend) {
    const SearchWindowLayout& layout = layout_of(kind);
    const Window& window = layout.window;
    Window titled = window;
    titled.title = title;
    titled.open();
    if (escape_legend) put_search_legend(kind, "ESC quit");
    set_attr(colour::window);
    draw_divider(window, layout.divider_col);
    window.put(0, layout.config_col, config);
    window.put(field_row, layout.label_col, layout.label);
    set_attr(colour::field);
    window.move_to(field_row, layout.field_col);
    con_print("%*s", layout.field_width, "");
}

}  // namespace

void open_search_window(InputKind kind, const SearchSettings& settings, bool escape_legend) {
    draw_window(kind, layout_of(kind).window.title, "Config", escape_legend);
    draw_config(kind, settings);
    set_attr(colour::field);
    move_to_field(kind);
}

void open_fill_window(InputKind kind, int64_t length) {
    static const char* const titles[] = {"Hex Fill", "Ascii Fill"};
    draw_window(kind, titles[kind == InputKind::hex ? 0 : 1], "Over", true);
    const SearchWindowLayout& layout = layout_of(kind);
    set_attr(colour::window_dim);
    layout.window.move_to(field_row, layout.config_col);
    con_print("%lld", static_cast<long long>(length));
    layout.window.put(field_row + 1, layout.config_col, length == 1 ? "byte" : "bytes");
    set_attr(colour::field);
    move_to_field(kind);
}

void close_search_window(InputKind kind) {
    search_window(kind).close();
}

void move_to_field(InputKind kind) {
    layout_of(kind).window.move_to(field_row, layout_of(kind).field_col);
}

// Blanks after the text take away a percentage shown before it.
void show_search_message(InputKind kind, const char* text) {
    char padded[18];
    snprintf(padded, sizeof padded, "%-17s", text);
    set_attr(colour::window);
    layout_of(kind).window.put(message_row, layout_of(kind).message_col, padded);
}

void show_search_progress(InputKind kind, int percent) {
    char text[8];
    snprintf(text, sizeof text, "%3d%%", percent);
    set_attr(colour::window);
    layout_of(kind).window.put(message_row, layout_of(kind).message_col + 13, text);
}

void put_search_legend(InputKind kind, const char* legend) {
    layout_of(kind).window.put_legend(legend, layout_of(kind).divider_col);
}
