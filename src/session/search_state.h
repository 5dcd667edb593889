// The search choices and the last accepted pattern, kept for the whole run.
#pragma once

#include <cstdint>

// How a pattern is typed in.
enum class InputKind : int16_t { hex, ascii, decimal };
// Whether the letters of a text pattern match only in their own case.
enum class CaseMode : int16_t { specific, unspecific };
// Where a search starts, and which way it goes from there.
enum class StartMode : int16_t { cursor_forward, start_forward, cursor_backward, end_backward };

inline bool goes_forward(StartMode mode) {
    return mode == StartMode::cursor_forward || mode == StartMode::start_forward;
}

struct SearchSettings {
    InputKind input_kind = InputKind::hex;
    CaseMode case_mode = CaseMode::specific;
    StartMode start_mode = StartMode::cursor_forward;
    // A decimal pattern's bytes: most (0) or least (1) significant first, in
    // the fewest bytes that hold the value (0) or in 2, 4 or 8.
    int16_t byte_order = 0;
    int16_t decimal_width = 0;
    // A search from the cursor that reaches an end goes on from the other.
    bool wrap = false;
};

struct LastSearch {
    int16_t no_search_yet = 1;
    InputKind search_kind = InputKind::hex;
    uint8_t pattern[16] = {};
    int16_t pattern_length = 0;
    char pattern_text[33] = {};
    // What a decimal pattern was turned into, as the settings said then.
    int16_t byte_order = 0;
    int16_t decimal_width = 0;
};
