// The scan of the target file for a pattern, apart from any window.
#pragma once

#include <cstdint>

#include "session/search_state.h"

namespace start_mode {
constexpr int cursor_forward = 0, start_forward = 1, cursor_backward = 2, end_backward = 3;
}

constexpr int64_t no_match = -1;
constexpr int64_t read_failed = -2;
constexpr int64_t scan_stopped = -3;

// Told after every block how many of the bytes to scan are done; returning
// false stops the scan.
struct ScanWatch {
    bool (*go_on)(void* context, int64_t done, int64_t total);
    void* context;
};

// The offset of the first match in the direction of start_mode, or no_match;
// read_failed when the file would not give the bytes to decide (errno says why).
// A rough search takes the letters a to z as A to Z on both sides. From the
// cursor, the scan never tries the cursor's own offset; there is no
// wrap-around. With a watch, scan_stopped when it said to stop.
int64_t find_pattern(const uint8_t* pattern, int length, bool rough, StartMode start_mode,
                     int64_t cursor_offset, int64_t file_size, int target_stream,
                     const ScanWatch* watch = nullptr);
