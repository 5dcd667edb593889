// open_search_window: the Hex, Ascii and Decimal pattern windows.
#include "search/search_window.h"

#include "console/console.h"

namespace {

const SearchWindowLayout layouts[] = {
    {6, 75, "Hex Search", 53, 62, 64, "Hex", 8, 12, 49, 32, 47},
    {21, 60, "Ascii Search", 38, 47, 49, "Ascii", 23, 29, 17, 16, 32},
    {23, 58, "Decimal Search", 36, 45, 47, "Decimal", 25, 33, 11, 10, 30},
};

void put_at(int col, int row, const char* text) {
    move_to(col, row);
    con_print("%s", text);
}

void draw_separator(int col) {
    put_glyph(col, search_window_top, 0xCB);
    for (int row = search_window_top + 1; row < search_window_bottom; ++row) put_glyph(col, row, 0xBA);
    put_glyph(col, search_window_bottom, 0xCA);
}

void draw_config(int kind, int col, const SearchSettings& settings) {
    static const char* const where[] = {"1) Cursor", "1) Start", "1) Cursor", "1) End"};
    bool forward = settings.start_mode < 2;
    const char* letter_case = "2) n/a";
    if (kind == input_kind::ascii) letter_case = settings.case_mode == 0 ? "2) Exact" : "2) Rough";
    set_attr(0x28);
    put_at(col, field_row, where[settings.start_mode & 3]);
    put_at(col, field_row + 1, letter_case);
    put_at(col, field_row + 2, forward ? "3) Forward" : "3) Back");
}

}  // namespace

const SearchWindowLayout& search_window_layout(int kind) {
    return layouts[kind];
}

Window search_window(int kind) {
    const SearchWindowLayout& layout = layouts[kind];
    return Window{layout.left, search_window_top, layout.right, search_window_bottom, layout.title, 2, 15};
}

void open_search_window(int kind, const SearchSettings& settings, bool escape_legend) {
    const SearchWindowLayout& layout = layouts[kind];
    Window window = search_window(kind);
    window.open();
    if (escape_legend) put_legend(window, layout.escape_col, "ESC quit");
    set_attr(0x2F);
    draw_separator(layout.separator_col);
    put_at(layout.config_col, search_window_top, "Config");
    put_at(layout.label_col, field_row, layout.label);
    set_attr(0x78);
    move_to(layout.field_col, field_row);
    con_print("%*s", layout.field_width, "");
    draw_config(kind, layout.config_col, settings);
    set_attr(0x78);
    move_to_field(kind);
}

void close_search_window(int kind) {
    search_window(kind).close();
}

void move_to_field(int kind) {
    move_to(layouts[kind].field_col, field_row);
}

// Blanks after the text take away a percentage shown before it.
void show_search_message(const char* text) {
    set_attr(0x2F);
    move_to(28, 14);
    con_print("%-17s", text);
}

void show_search_progress(int percent) {
    set_attr(0x2F);
    move_to(41, 14);
    con_print("%3d%%", percent);
}
