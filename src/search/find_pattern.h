// The scan of a document for a pattern, apart from any window.
#pragma once

#include <cstdint>

#include "document/document.h"
#include "session/search_state.h"

constexpr int64_t no_match = -1;
constexpr int64_t read_failed = -2;
constexpr int64_t scan_stopped = -3;

// Told after every block how many of the bytes to scan are done; returning
// false stops the scan. reached is the offset the scan has got to when it
// is told: the next to be tried.
struct ScanWatch {
    bool (*go_on)(void* context, int64_t done, int64_t total);
    void* context;
    int64_t reached = -1;
};

// With on, a search from the cursor that reaches the end (the start, going
// backward) goes on from the other end, up to the cursor's own offset;
// wrapped says that the match was found past that turn.
struct Wrap {
    bool on = false;
    bool wrapped = false;
};

// The offset of the first match in the direction of start_mode, or no_match;
// read_failed when the file would not give the bytes to decide (errno says why).
// A rough search takes the letters a to z as A to Z on both sides. A search
// from the cursor never tries the cursor's own offset unless it wraps;
// without wrap there is no wrap-around. With a watch, scan_stopped when it said to stop.
int64_t find_pattern(const uint8_t* pattern, int length, bool rough, StartMode start_mode,
                     int64_t cursor_offset, const Document& document, ScanWatch* watch = nullptr,
                     Wrap* wrap = nullptr);
// The first match at from or after it, as find_pattern answers: for a
// replace that goes on after the bytes it has just written. The watch is
// told how many of the candidates from from on are done.
int64_t find_from(const uint8_t* pattern, int length, bool rough, int64_t from, const Document& document,
                  ScanWatch* watch = nullptr);
// Whether the bytes at offset match; false too when they cannot be read.
bool matches_at_offset(const uint8_t* pattern, int length, bool rough, int64_t offset,
                       const Document& document);
