// next_difference and previous_difference: both files read a block at a
// time side by side, and each pair of blocks compared with memcmp.
#include "compare/find_difference.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace {

// Large enough that a call costs little against the bytes it brings, small
// enough that the two blocks stay in the cache while they are compared.
constexpr int32_t block_size = 128 * 1024;
constexpr int64_t piece = 4096;

// Touched only by a scan, so a run that compares nothing never faults them in.
alignas(64) uint8_t file_block[block_size];
alignas(64) uint8_t other_block[block_size];

bool go_on(ScanWatch* watch, int64_t reached, int64_t done, int64_t total) {
    if (!watch) return true;
    watch->reached = reached;
    return watch->go_on(watch->context, done, total);
}

uint64_t word_at(const uint8_t* bytes) {
    uint64_t word;
    memcpy(&word, bytes, sizeof word);
    return word;
}

// The byte of the word pair that differs first or last in memory.
int first_byte_of(uint64_t difference) {
    if constexpr (std::endian::native == std::endian::little) return std::countr_zero(difference) / 8;
    return std::countl_zero(difference) / 8;
}
int last_byte_of(uint64_t difference) {
    if constexpr (std::endian::native == std::endian::little) return 7 - std::countl_zero(difference) / 8;
    return 7 - std::countr_zero(difference) / 8;
}

// A short read of other: it ended sooner than the scan thought (its bytes
// past there differ) unless its status still has bytes there.
bool other_ends_at(const Document& other, int64_t offset) {
    int64_t size = stamp_of(other).size;
    return size >= 0 && size <= offset;
}

DifferenceFound failed(int error_number, bool in_other) {
    return {read_failed, error_number != 0 ? error_number : EIO, in_other};
}

}  // namespace

int64_t first_mismatch(const uint8_t* a, const uint8_t* b, int64_t count) {
    if (memcmp(a, b, count) == 0) return -1;
    int64_t at = 0;
    while (count - at >= piece && memcmp(a + at, b + at, piece) == 0) at += piece;
    for (; count - at >= 8; at += 8)
        if (uint64_t difference = word_at(a + at) ^ word_at(b + at)) return at + first_byte_of(difference);
    for (; at < count; ++at)
        if (a[at] != b[at]) return at;
    return -1;
}

int64_t last_mismatch(const uint8_t* a, const uint8_t* b, int64_t count) {
    if (memcmp(a, b, count) == 0) return -1;
    int64_t end = count;
    while (end >= piece && memcmp(a + end - piece, b + end - piece, piece) == 0) end -= piece;
    for (; end >= 8; end -= 8)
        if (uint64_t difference = word_at(a + end - 8) ^ word_at(b + end - 8))
            return end - 8 + last_byte_of(difference);
    for (; end > 0; --end)
        if (a[end - 1] != b[end - 1]) return end - 1;
    return -1;
}

DifferenceFound next_difference(const Document& file, const Document& other, int64_t from, ScanWatch* watch) {
    int64_t end = file.size;
    if (from >= end) return {no_difference};
    int64_t other_size = stamp_of(other).size;
    if (other_size < 0) return failed(errno, true);
    int64_t limit = std::min(end, other_size);
    for (int64_t low = from; low < limit; low += block_size) {
        if (!go_on(watch, low, low - from, end - from)) return {scan_stopped};
        int32_t count = static_cast<int32_t>(std::min<int64_t>(block_size, limit - low));
        if (read_bytes(file, low, file_block, count) < count) return failed(errno, false);
        int32_t got = read_bytes(other, low, other_block, count);
        int error_number = errno;
        int64_t found = first_mismatch(file_block, other_block, got);
        if (found >= 0) return {low + found};
        if (got < count) {
            if (!other_ends_at(other, low + got)) return failed(error_number, true);
            return {low + got};
        }
    }
    return {limit < end ? std::max(from, limit) : no_difference};
}

DifferenceFound previous_difference(const Document& file, const Document& other, int64_t from,
                                    ScanWatch* watch) {
    from = std::min(from, file.size - 1);
    if (from < 0) return {no_difference};
    int64_t other_size = stamp_of(other).size;
    if (other_size < 0) return failed(errno, true);
    if (from >= other_size) return {from};
    for (int64_t top = from, low; top >= 0; top = low - 1) {
        if (!go_on(watch, top, from - top, from + 1)) return {scan_stopped};
        low = std::max<int64_t>(0, top - block_size + 1);
        int32_t count = static_cast<int32_t>(top - low + 1);
        if (read_bytes(file, low, file_block, count) < count) return failed(errno, false);
        int32_t got = read_bytes(other, low, other_block, count);
        if (got < count) {
            int error_number = errno;
            if (!other_ends_at(other, low + got)) return failed(error_number, true);
            return {top};
        }
        int64_t found = last_mismatch(file_block, other_block, count);
        if (found >= 0) return {low + found};
    }
    return {no_difference};
}
