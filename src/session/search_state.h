// The search choices and the last accepted pattern, kept for the whole run.
#pragma once

#include <cstdint>

namespace input_kind {
constexpr int hex = 0, ascii = 1, decimal = 2;
}

struct SearchSettings {
    int16_t input_kind = 0;  // 0 Hex, 1 Ascii, 2 Decimal
    int16_t case_mode = 0;   // 0 Specific, 1 Un-specific
    int16_t start_mode = 0;  // 0 cursor forward, 1 start forward, 2 cursor backward, 3 end backward
    // A decimal pattern's bytes: most (0) or least (1) significant first, in
    // the fewest bytes that hold the value (0) or in 2, 4 or 8.
    int16_t byte_order = 0;
    int16_t decimal_width = 0;
    // A search from the cursor that reaches an end goes on from the other.
    bool wrap = false;
};

struct LastSearch {
    int16_t no_search_yet = 1;
    int16_t search_kind = 0;
    uint8_t pattern[16] = {};
    int16_t pattern_length = 0;
    char pattern_text[33] = {};
    // What a decimal pattern was turned into, as the settings said then.
    int16_t byte_order = 0;
    int16_t decimal_width = 0;
};
