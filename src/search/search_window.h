// The pattern window of each notation: its geometry, written once, and the
// routines that draw in it.
#pragma once

#include <cstdint>

#include "screen/window.h"
#include "session/search_state.h"

// Columns and rows are the window's own.
struct SearchWindowLayout {
    Window window;
    int divider_col;  // the double line before the "Config" column
    int config_col;   // "Config" and the three settings lines
    const char* label;
    int label_col;
    int field_col, field_width;
    int most_chars;   // characters the field holds
    int message_col;  // "Value too big", "Searching ..." and the result
};

constexpr int field_row = 2, message_row = 4;

// One window for each input kind, and a wider Decimal one for 8-byte
// values, its field holding 20 digits.
enum class PatternWindow : uint8_t { hex, ascii, decimal, wide_decimal };
// The window a pattern of input kind is typed in, for the decimal width.
PatternWindow pattern_window(InputKind kind, int decimal_width);
// The input kind a window takes.
InputKind notation_of(PatternWindow window);

const SearchWindowLayout& search_window_layout(PatternWindow window);
const Window& search_window(PatternWindow window);

// Draws the window with the settings in force and leaves the cursor
// on the field's first cell in the field's colours. Settings away from their
// defaults show in the "Config" column: a decimal pattern's byte order and
// width on its second line, the wrap on a fourth.
void open_search_window(PatternWindow window, const SearchSettings& settings, bool escape_legend);
void close_search_window(PatternWindow window);
// The same window for a fill of length bytes: its title says so, and the
// "Config" column gives the length.
void open_fill_window(PatternWindow window, int64_t length);
// The same for the bytes a match of length bytes is replaced with: one
// match, or every one from the cursor on.
void open_replace_window(PatternWindow window, int length, bool every_match);
void move_to_field(PatternWindow window);
// "Value too big", "Searching ..." and the result share one place.
void show_search_message(PatternWindow window, const char* text);
// How far a long scan has got, after "Searching ...": 0 to 99.
void show_search_progress(PatternWindow window, int percent);
// The legend on the bottom edge, before the divider.
void put_search_legend(PatternWindow window, const char* legend);
