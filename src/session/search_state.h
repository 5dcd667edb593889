// The search choices and the last accepted pattern, kept for the whole run.
#pragma once

#include <cstdint>

// How the pattern is typed; the order is the settings window's.
enum class InputKind : int16_t { hex, ascii, decimal };
// Whether letters must match in case: the settings window's Specific and
// Un-specific, the pattern window's Exact and Rough.
enum class CaseMode : int16_t { exact, rough };
// Where the search starts and which way it goes.
enum class StartMode : int16_t { cursor_forward, start_forward, cursor_backward, end_backward };

struct SearchSettings {
    InputKind input_kind = InputKind::hex;
    CaseMode case_mode = CaseMode::exact;
    StartMode start_mode = StartMode::cursor_forward;
};

struct LastSearch {
    int16_t no_search_yet = 1;
    InputKind search_kind = InputKind::hex;
    uint8_t pattern[16] = {};
    int16_t pattern_length = 0;
    char pattern_text[33] = {};
};
