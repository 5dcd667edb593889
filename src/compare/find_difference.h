// The scan of two documents for the next or the previous byte that differs,
// apart from any window.
#pragma once

#include <cstdint>

#include "document/document.h"
#include "search/find_pattern.h"

constexpr int64_t no_difference = -1;

// Where a scan ended: the offset of a byte that differs, or no_difference,
// read_failed (the file that would not give its bytes, and why) or
// scan_stopped (the watch's reached then says where it had got).
struct DifferenceFound {
    int64_t offset;
    int error_number = 0;
    bool in_other = false;  // the file compared with would not be read
};

// The first offset from `from` on where file's byte differs from other's
// at the same offset; every byte of file past other's end differs.
DifferenceFound next_difference(const Document& file, const Document& other, int64_t from,
                                ScanWatch* watch = nullptr);
// The last such offset at or before `from`.
DifferenceFound previous_difference(const Document& file, const Document& other, int64_t from,
                                    ScanWatch* watch = nullptr);

// The index of the first or the last byte where a and b differ among their
// first count, or -1: a memcmp over the whole, then over pieces, then a
// word at a time, so that equal bytes go by at the speed of memory.
int64_t first_mismatch(const uint8_t* a, const uint8_t* b, int64_t count);
int64_t last_mismatch(const uint8_t* a, const uint8_t* b, int64_t count);
