// find_pattern: reads the file in blocks, each overlapping the next by a
// pattern's length less one, and finds first-byte hits with memchr, so a
// 16 MiB scan needs neither the whole file in memory nor a call per byte.
#include "search/find_pattern.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Candidates per block: large enough that the calls cost little against the
// scan, small enough to stay in the cache.
constexpr int32_t block_size = 64 * 1024;
constexpr int most_pattern_length = 16;

// One block for every scan of the run: grown afresh for each scan and given
// back after it, the heap cost two calls to the kernel and a page fault a
// page, more than the whole scan of a 51,200-byte file. Its pages still
// fault once, on first use, so a scan takes its first 64 KiB a page at a
// time: a small file's search touches one page, and a long scan pays for
// the rest once.
alignas(4096) uint8_t block[block_size + most_pattern_length - 1];
constexpr int32_t page_step = 4096 - (most_pattern_length - 1);
constexpr int64_t paged_scan = 64 * 1024;

// A scan longer than this tells the kernel what it reads next, a stretch
// this long at a time: the disk then reads while the scan looks. Shorter
// ones, every scan of a file within 51,200 bytes, make no call for it.
constexpr int64_t read_ahead_span = 8 << 20;

int32_t step_after(int64_t done) {
    return done < paged_scan ? page_step : block_size;
}

uint8_t fold(uint8_t byte) {
    return byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte;
}

// The byte that also counts as a first-byte hit: the other case of a letter
// in a rough search.
uint8_t alternative_of(uint8_t first, bool rough) {
    if (!rough) return first;
    if (first >= 'A' && first <= 'Z') return first + 0x20;
    if (first >= 'a' && first <= 'z') return first - 0x20;
    return first;
}

bool same(uint8_t byte, uint8_t wanted, bool rough) {
    return rough ? fold(byte) == fold(wanted) : byte == wanted;
}

// The last byte first: where first-byte hits come in a run, as in a file of
// one letter, it turns most of them away at once.
bool matches_at(const uint8_t* bytes, const uint8_t* pattern, int length, bool rough) {
    if (!same(bytes[length - 1], pattern[length - 1], rough)) return false;
    for (int i = 0; i < length - 1; ++i)
        if (!same(bytes[i], pattern[i], rough)) return false;
    return true;
}

struct Scan {
    const uint8_t* pattern;
    int length;
    bool rough;
    uint8_t first, alternative;
    const Document& document;
    ScanWatch* watch;
    // The candidates of every pass, and those of the passes before this one.
    int64_t total = 0;
    int64_t done_before = 0;
};

bool watch_says_go_on(const Scan& scan, int64_t reached, int64_t done) {
    if (!scan.watch) return true;
    scan.watch->reached = reached;
    return scan.watch->go_on(scan.watch->context, scan.done_before + done, scan.total);
}

// The first value in [from, end), or end. Hits often come in runs, so the
// byte at from is tried before a call.
const uint8_t* next_of(const uint8_t* from, const uint8_t* end, uint8_t value) {
    if (from >= end) return end;
    if (*from == value) return from;
    const void* found = memchr(from, value, end - from);
    return found ? static_cast<const uint8_t*>(found) : end;
}

// The last value in [begin, before), or nullptr.
const uint8_t* previous_of(const uint8_t* begin, const uint8_t* before, uint8_t value) {
    if (before <= begin) return nullptr;
    if (before[-1] == value) return before - 1;
    return static_cast<const uint8_t*>(memrchr(begin, value, before - begin));
}

// The nearer to the end of two hits, either of which may be missing.
const uint8_t* later(const uint8_t* a, const uint8_t* b) {
    if (!a) return b;
    if (!b) return a;
    return a > b ? a : b;
}

// The first match among the count candidates at the start of bytes, or -1.
// Each of the two first bytes keeps its own next hit, so neither is looked
// for again before the scan has passed it.
int32_t first_match_in(const Scan& scan, const uint8_t* bytes, int32_t count) {
    const uint8_t* end = bytes + count;
    const uint8_t* next_first = next_of(bytes, end, scan.first);
    const uint8_t* next_alternative =
        scan.alternative == scan.first ? end : next_of(bytes, end, scan.alternative);
    for (;;) {
        const uint8_t* hit = std::min(next_first, next_alternative);
        if (hit == end) return -1;
        if (matches_at(hit, scan.pattern, scan.length, scan.rough)) return static_cast<int32_t>(hit - bytes);
        if (next_first == hit) next_first = next_of(hit + 1, end, scan.first);
        if (next_alternative == hit) next_alternative = next_of(hit + 1, end, scan.alternative);
    }
}

// The last match among the count candidates at the start of bytes, or -1.
int32_t last_match_in(const Scan& scan, const uint8_t* bytes, int32_t count) {
    const uint8_t* previous_first = previous_of(bytes, bytes + count, scan.first);
    const uint8_t* previous_alternative =
        scan.alternative == scan.first ? nullptr : previous_of(bytes, bytes + count, scan.alternative);
    for (;;) {
        const uint8_t* hit = later(previous_first, previous_alternative);
        if (!hit) return -1;
        if (matches_at(hit, scan.pattern, scan.length, scan.rough)) return static_cast<int32_t>(hit - bytes);
        if (previous_first == hit) previous_first = previous_of(bytes, hit, scan.first);
        if (previous_alternative == hit) previous_alternative = previous_of(bytes, hit, scan.alternative);
    }
}

// Reads the bytes of the candidates from low on, up to count of them, and
// returns how many of those have a whole pattern's length read after them.
int32_t read_candidates(Scan& scan, int64_t low, int32_t count) {
    int32_t wanted = count + scan.length - 1;
    int32_t got = read_bytes(scan.document, low, block, wanted);
    return std::min(count, got - scan.length + 1);
}

// The candidates from from up to to, lowest first.
int64_t scan_forward(Scan& scan, int64_t from, int64_t to) {
    int32_t step = 0;
    for (int64_t low = from; low <= to; low += step) {
        if (!watch_says_go_on(scan, low, low - from)) return scan_stopped;
        step = step_after(low - from);
        int32_t count = static_cast<int32_t>(std::min<int64_t>(step, to - low + 1));
        int32_t readable = read_candidates(scan, low, count);
        int32_t found = readable > 0 ? first_match_in(scan, block, readable) : -1;
        if (found >= 0) return low + found;
        // A short read (an error, or a file cut short from outside): what
        // was not read may hold the match.
        if (readable < count) return read_failed;
    }
    return no_match;
}

// The candidates from top down to lowest, highest first. A long scan keeps
// the kernel reading up to two spans below it.
int64_t scan_backward(Scan& scan, int64_t top, int64_t lowest) {
    int32_t step = 0;
    bool long_scan = top - lowest >= read_ahead_span;
    int64_t asked_from = top + 1;  // the lowest offset asked for so far
    for (int64_t first_top = top; top >= lowest; top -= step) {
        if (!watch_says_go_on(scan, top, first_top - top)) return scan_stopped;
        if (long_scan && asked_from > lowest && top - asked_from < read_ahead_span) {
            int64_t from = std::max<int64_t>(lowest, asked_from - read_ahead_span);
            read_ahead(scan.document, from, asked_from - from);
            asked_from = from;
        }
        step = step_after(first_top - top);
        int64_t low = std::max<int64_t>(lowest, top - step + 1);
        int32_t count = static_cast<int32_t>(top - low + 1);
        int32_t readable = read_candidates(scan, low, count);
        // The unread end of the block would come first going backward.
        if (readable < count) return read_failed;
        int32_t found = last_match_in(scan, block, readable);
        if (found >= 0) return low + found;
    }
    return no_match;
}

// The candidates from first to last, upward or downward; none when last
// lies behind first.
struct Pass {
    int64_t first = 0, last = -1;
    bool forward = true;
    int64_t count() const { return std::max<int64_t>(0, (forward ? last - first : first - last) + 1); }
};

// Forward, the kernel reads ahead by itself, and twice as far once told
// that the reads come in order.
int64_t scan_pass(Scan& scan, const Pass& pass) {
    if (pass.count() == 0) return no_match;
    if (!pass.forward) return scan_backward(scan, pass.first, pass.last);
    bool long_scan = pass.count() > read_ahead_span;
    if (long_scan) reading_in_order(scan.document, true);
    int64_t found = scan_forward(scan, pass.first, pass.last);
    if (long_scan) reading_in_order(scan.document, false);
    return found;
}

}  // namespace

int64_t find_pattern(const uint8_t* pattern, int length, bool rough, StartMode start_mode,
                     int64_t cursor_offset, const Document& document, ScanWatch* watch, Wrap* wrap) {
    if (wrap) wrap->wrapped = false;
    int64_t file_size = document.size;
    if (length < 1 || length > most_pattern_length || length > file_size) return no_match;
    Scan scan{pattern, length, rough, pattern[0], alternative_of(pattern[0], rough), document, watch};
    // A candidate nearer the end than a whole pattern cannot match, so a
    // backward scan starts below those rather than stopping at the first.
    int64_t last = file_size - length;
    // The turn of a wrap goes on from the other end up to the cursor.
    Pass pass, turned;
    switch (start_mode) {
        case StartMode::cursor_forward:
            pass = {cursor_offset + 1, last, true};
            turned = {0, std::min(cursor_offset, last), true};
            break;
        case StartMode::start_forward: pass = {0, last, true}; break;
        case StartMode::cursor_backward:
            pass = {std::min(cursor_offset - 1, last), 0, false};
            turned = {last, cursor_offset, false};
            break;
        case StartMode::end_backward: pass = {last, 0, false}; break;
    }
    if (!wrap || !wrap->on) turned = {};
    scan.total = pass.count() + turned.count();
    int64_t found = scan_pass(scan, pass);
    if (found != no_match || turned.count() == 0) return found;
    scan.done_before = pass.count();
    found = scan_pass(scan, turned);
    if (found >= 0) wrap->wrapped = true;
    return found;
}

int64_t find_from(const uint8_t* pattern, int length, bool rough, int64_t from, const Document& document,
                  ScanWatch* watch) {
    return find_pattern(pattern, length, rough, StartMode::cursor_forward, from - 1, document, watch,
                        nullptr);
}

bool matches_at_offset(const uint8_t* pattern, int length, bool rough, int64_t offset,
                       const Document& document) {
    uint8_t bytes[most_pattern_length];
    if (length < 1 || length > most_pattern_length || offset > document.size - length) return false;
    return read_run(document, offset, bytes, length) && matches_at(bytes, pattern, length, rough);
}
