// find_pattern: reads the file once in a single block and scans it in memory,
// so a backward scan costs no system call per byte.
#include "search/find_pattern.h"

#include <vector>

#include "files/file_io.h"

namespace {

uint8_t fold(uint8_t byte) {
    return byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte;
}

bool matches_at(const uint8_t* bytes, const uint8_t* pattern, int length, bool rough) {
    for (int i = 0; i < length; ++i) {
        bool equal = rough ? fold(bytes[i]) == fold(pattern[i]) : bytes[i] == pattern[i];
        if (!equal) return false;
    }
    return true;
}

struct Scan {
    const uint8_t* bytes;
    int32_t last_candidate;  // the last offset with a whole pattern's length after it
    const uint8_t* pattern;
    int length;
    bool rough;
};

bool hit(const Scan& scan, int32_t candidate) {
    return matches_at(scan.bytes + candidate, scan.pattern, scan.length, scan.rough);
}

int32_t scan_forward(const Scan& scan, int32_t from) {
    for (int32_t candidate = from; candidate <= scan.last_candidate; ++candidate)
        if (hit(scan, candidate)) return candidate;
    return no_match;
}

// A candidate nearer the end than a whole pattern cannot match, so the scan
// starts below those rather than stopping at the first of them.
int32_t scan_backward(const Scan& scan, int32_t from) {
    if (from > scan.last_candidate) from = scan.last_candidate;
    for (int32_t candidate = from; candidate >= 0; --candidate)
        if (hit(scan, candidate)) return candidate;
    return no_match;
}

}  // namespace

int32_t find_pattern(const uint8_t* pattern, int length, bool rough, int start_mode, int32_t cursor_offset,
                     int32_t file_size, int target_stream) {
    if (length < 1 || file_size < 1) return no_match;
    std::vector<uint8_t> bytes(file_size);
    int32_t size = read_at(target_stream, bytes.data(), file_size, 0);
    Scan scan{bytes.data(), size - length, pattern, length, rough};
    switch (start_mode) {
        case start_mode::cursor_forward: return scan_forward(scan, cursor_offset + 1);
        case start_mode::start_forward: return scan_forward(scan, 0);
        case start_mode::cursor_backward: return scan_backward(scan, cursor_offset - 1);
        default: return scan_backward(scan, size - length);
    }
}
