// The scan: the worked cases, then find_pattern against a plain reference on
// random files, cursors, patterns and all four start modes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "search/find_pattern.h"
#include "support/fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes_of(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class TargetFile {
   public:
    TargetFile(const TempDir& temp, const Bytes& bytes) : size(static_cast<int32_t>(bytes.size())) {
        std::string path = temp.file("scan.bin");
        write_file(path, bytes);
        stream = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    ~TargetFile() { close(stream); }
    int32_t find(const Bytes& pattern, bool rough, StartMode mode, int32_t cursor) const {
        return find_pattern(pattern.data(), static_cast<int>(pattern.size()), rough, mode, cursor, on_file());
    }

    // The scanned file as a document, for reading only.
    Document on_file() const {
        Document document;
        document.descriptor = stream;
        document.size = size;
        return document;
    }

    // With wrap on: the match, and whether it lay past the turn.
    std::pair<int64_t, bool> find_wrapping(const Bytes& pattern, StartMode mode, int32_t cursor) const {
        Wrap wrap{true};
        int64_t found = find_pattern(pattern.data(), static_cast<int>(pattern.size()), false, mode, cursor,
                                     on_file(), nullptr, &wrap);
        return {found, wrap.wrapped};
    }

    int32_t size;
    int stream;
};

// The rules as a user would state them: the first occurrence met in the
// search's direction, never the cursor's own offset from the cursor.
// Modes are StartMode's numbers, so that random ones are easy to draw.
int32_t reference_find(const Bytes& file, const Bytes& pattern, bool rough, int mode, int32_t cursor) {
    auto same = [rough](uint8_t a, uint8_t b) {
        bool letter = (a >= 'A' && a <= 'Z') || (a >= 'a' && a <= 'z');
        return a == b || (rough && letter && (a ^ 0x20) == b);
    };
    auto occurs_at = [&](int32_t at) {
        if (at + pattern.size() > file.size()) return false;
        for (size_t i = 0; i < pattern.size(); ++i)
            if (!same(file[at + i], pattern[i])) return false;
        return true;
    };
    int32_t size = static_cast<int32_t>(file.size());
    int32_t from = mode == 0 ? cursor + 1 : mode == 1 ? 0 : mode == 2 ? cursor - 1 : size - 1;
    int step = mode < 2 ? 1 : -1;
    for (int32_t at = from; at >= 0 && at < size; at += step)
        if (occurs_at(at)) return at;
    return no_match;
}

// With wrap, a search from the cursor that finds nothing before the end
// goes on from the other end, up to and with the cursor's own offset.
std::pair<int32_t, bool> reference_wrap(const Bytes& file, const Bytes& pattern, int mode, int32_t cursor) {
    int32_t found = reference_find(file, pattern, false, mode, cursor);
    if (found != no_match || mode == 1 || mode == 3) return {found, false};
    // Nothing lies beyond the cursor in its direction, so the first met
    // from the other end is the cursor's own or nearer.
    int32_t again = reference_find(file, pattern, false, mode == 0 ? 1 : 3, 0);
    return {again, again != no_match};
}

}  // namespace

TEST(FindPattern, WorkedCases) {
    struct Case {
        const char* name;
        std::string file;
        std::string pattern;
        bool rough;
        int mode;
        int32_t cursor;
        int32_t expected;
    } cases[] = {
        {"forward skips the cursor's own match", "ABCABC", "AB", false, 0, 0, 3},
        {"backward from the cursor", "ABCABC", "AB", false, 2, 3, 0},
        {"start of file ignores the cursor", "ABCABC", "AB", false, 1, 5, 0},
        {"end of file finds a match in the last bytes", "ABCABC", "BC", false, 3, 0, 4},
        {"forward from the last byte", "ABCABC", "C", false, 0, 5, no_match},
        {"backward from offset 0", "ABCABC", "A", false, 2, 0, no_match},
        {"backward past a hit too near the end", "ABXAB", "ABX", false, 2, 4, 0},
        {"only at the cursor, forward", "ABxxxx", "AB", false, 0, 0, no_match},
        {"only at the cursor, backward", "xxxxAB", "AB", false, 2, 4, no_match},
        {"whole file, start forward", "0123456789abcdef", "0123456789abcdef", false, 1, 7, 0},
        {"whole file, end backward", "0123456789abcdef", "0123456789abcdef", false, 3, 7, 0},
        {"longer than the file", "ABC", "ABCD", false, 1, 0, no_match},
        {"longer than the file, end backward", "ABC", "ABCD", false, 3, 0, no_match},
        {"overlapping matches one byte apart", "aaaa", "aa", false, 0, 0, 1},
        {"rough finds capitals", "xxABC", "abc", true, 1, 0, 2},
        {"rough finds mixed case", "xxaBc", "abc", true, 1, 0, 2},
        {"rough pattern in capitals finds small letters", "xxabc", "ABC", true, 1, 0, 2},
        {"exact refuses capitals", "xxABCxabc", "abc", false, 1, 0, 6},
        {"rough folds nothing but letters", "[@^", "{`~", true, 1, 0, no_match},
        {"rough leaves bytes from 0x80 alone", "\xC1\xC1", "\xE1", true, 3, 0, no_match},
    };
    TempDir temp;
    for (const Case& c : cases) {
        TargetFile target(temp, bytes_of(c.file));
        EXPECT_EQ(target.find(bytes_of(c.pattern), c.rough, StartMode(c.mode), c.cursor), c.expected)
            << c.name;
    }
}

TEST(FindPattern, AgreesWithReferenceOnRandomFiles) {
    std::mt19937 random(20240601);
    auto below = [&random](int limit) { return static_cast<int>(random() % limit); };
    const char alphabet[] = "aAbB\x00\xFF";  // few values, so matches are common
    TempDir temp;
    std::vector<int> sizes;
    for (int i = 0; i < 250; ++i) sizes.push_back(1 + below(600));
    sizes.insert(sizes.end(), {1, 2, 16, 17, 255, 256, 257, 51200, 65536, 65537, 200000});
    for (int size : sizes) {
        Bytes file(size);
        for (uint8_t& byte : file) byte = static_cast<uint8_t>(alphabet[below(6)]);
        TargetFile target(temp, file);
        for (int query = 0; query < 40; ++query) {
            int length = query % 10 == 0 ? size + 1 + below(3) : 1 + below(16);
            Bytes pattern(length);
            int from = below(size);
            for (int i = 0; i < length; ++i)
                pattern[i] = from + i < size && below(8) ? file[from + i] : alphabet[below(6)];
            bool rough = below(2);
            if (rough)
                for (uint8_t& byte : pattern)
                    if (byte >= 'A' && below(2)) byte ^= 0x20;
            int mode = below(4);
            int32_t cursor = below(size);
            ASSERT_EQ(target.find(pattern, rough, StartMode(mode), cursor),
                      reference_find(file, pattern, rough, mode, cursor))
                << "size " << size << " length " << length << " mode " << mode << " cursor " << cursor
                << " rough " << rough;
        }
    }
}

TEST(FindPattern, WrapGoesOnFromTheOtherEndUpToTheCursor) {
    struct Case {
        const char* name;
        std::string file;
        std::string pattern;
        int mode;
        int32_t cursor;
        int64_t expected;
        bool wrapped;
    } cases[] = {
        {"forward, found before the end", "ABxAB", "AB", 0, 1, 3, false},
        {"forward, past the end", "ABxxx", "AB", 0, 2, 0, true},
        {"forward, only at the cursor", "xxABx", "AB", 0, 2, 2, true},
        {"forward from the last byte", "ABCABC", "C", 0, 5, 2, true},
        {"backward, past the start", "xxxAB", "AB", 2, 1, 3, true},
        {"backward, only at the cursor", "xABxx", "AB", 2, 1, 1, true},
        {"backward from offset 0", "ABCABC", "A", 2, 0, 3, true},
        {"backward, the end's last bytes", "xxxAB", "AB", 2, 0, 3, true},
        {"nowhere", "xxxxx", "AB", 0, 2, no_match, false},
        {"start forward never wraps", "xxxAB", "AB", 1, 4, 3, false},
        {"end backward never wraps", "ABxxx", "AB", 3, 0, 0, false},
    };
    TempDir temp;
    for (const Case& c : cases) {
        TargetFile target(temp, bytes_of(c.file));
        auto [found, wrapped] = target.find_wrapping(bytes_of(c.pattern), StartMode(c.mode), c.cursor);
        EXPECT_EQ(found, c.expected) << c.name;
        EXPECT_EQ(wrapped, c.wrapped) << c.name;
    }
}

TEST(FindPattern, WrapAgreesWithReferenceOnRandomFiles) {
    std::mt19937 random(20261228);
    auto below = [&random](int limit) { return static_cast<int>(random() % limit); };
    const char alphabet[] = "ab";
    TempDir temp;
    for (int size : {1, 2, 3, 17, 300, 70000, 140000}) {
        for (int round = 0; round < 60; ++round) {
            // Patterns long enough to be rare, so many searches wrap.
            int length = 1 + below(std::min(size, 16));
            Bytes file(size);
            for (uint8_t& byte : file) byte = static_cast<uint8_t>(alphabet[below(2)]);
            Bytes pattern(length);
            for (uint8_t& byte : pattern) byte = static_cast<uint8_t>(alphabet[below(2)]);
            int mode = below(4);
            int32_t cursor = below(size);
            TargetFile target(temp, file);
            auto [found, wrapped] = target.find_wrapping(pattern, StartMode(mode), cursor);
            auto [expected, expected_wrap] = reference_wrap(file, pattern, mode, cursor);
            ASSERT_EQ(found, expected)
                << "size " << size << " length " << length << " mode " << mode << " cursor " << cursor;
            ASSERT_EQ(wrapped, expected_wrap) << "size " << size << " mode " << mode << " cursor " << cursor;
        }
    }
}

// The scan reads 64 KiB of candidates at a time, counted from where it
// starts. Whole patterns and near misses are planted across those block
// edges, in a file otherwise of one byte value that no pattern holds.
TEST(FindPattern, AgreesWithReferenceAcrossBlockEdges) {
    constexpr int32_t block = 64 * 1024;
    std::mt19937 random(20261222);
    auto below = [&random](int limit) { return static_cast<int>(random() % limit); };
    const char alphabet[] = "aAbB\x00\xFF";
    TempDir temp;
    for (int round = 0; round < 80; ++round) {
        int32_t size = 3 * block + below(block);
        Bytes file(size, 'x');
        int length = 1 + below(16);
        Bytes pattern(length);
        for (uint8_t& byte : pattern) byte = static_cast<uint8_t>(alphabet[below(6)]);
        bool rough = below(2);
        int mode = below(4);
        int32_t cursor = below(size);
        int32_t start = mode == 0 ? cursor + 1 : mode == 1 ? 0 : mode == 2 ? cursor - 1 : size - length;
        if (mode >= 2) start = std::min(start, size - length);
        for (int edge = 1; edge <= 3; ++edge) {
            int32_t at = mode < 2 ? start + edge * block - below(length + 1)
                                  : start - edge * block + below(length + 1);
            if (at < 0 || at + length > size) continue;
            for (int i = 0; i < length; ++i) {
                uint8_t byte = pattern[i];
                if (rough && byte >= 'A' && below(2)) byte ^= 0x20;
                file[at + i] = byte;
            }
            // A near miss: all but its last byte.
            if (below(2)) file[at + length - 1] = 'y';
        }
        TargetFile target(temp, file);
        ASSERT_EQ(target.find(pattern, rough, StartMode(mode), cursor),
                  reference_find(file, pattern, rough, mode, cursor))
            << "round " << round << " size " << size << " length " << length << " mode " << mode << " cursor "
            << cursor << " rough " << rough;
    }
}

TEST(FindPattern, FindsAMatchAcrossTheFirstBlockEdge) {
    constexpr int32_t block = 64 * 1024;
    Bytes file(3 * block, 0);
    const Bytes pattern = bytes_of("Hello");
    // From offset 0 the first block's last candidate is block - 1.
    std::copy(pattern.begin(), pattern.end(), file.begin() + block - 2);
    TempDir temp;
    TargetFile target(temp, file);
    EXPECT_EQ(target.find(bytes_of("hello"), true, StartMode::start_forward, 0), block - 2);
    EXPECT_EQ(target.find(bytes_of("Hello"), false, StartMode::cursor_forward, 5), block - 2);
    EXPECT_EQ(target.find(bytes_of("hello"), false, StartMode::start_forward, 0), no_match);
    EXPECT_EQ(target.find(bytes_of("HELLO"), true, StartMode::end_backward, 0), block - 2);
    EXPECT_EQ(target.find(bytes_of("Hello"), false, StartMode::cursor_backward, 2 * block + 2), block - 2);
}

// Cut short from outside after start-up: what lies past the cut was never
// read, so a scan that needs it says so rather than "no match".
TEST(FindPattern, FileCutShortIsAReadFailureNotANoMatch) {
    constexpr int32_t block = 64 * 1024;
    Bytes file(3 * block, 0);
    const Bytes pattern = bytes_of("Hello");
    std::copy(pattern.begin(), pattern.end(), file.begin() + 100);
    TempDir temp;
    TargetFile target(temp, file);
    ASSERT_EQ(truncate(temp.file("scan.bin").c_str(), block + 10), 0);
    // The match lies before the cut, and every byte before it was read.
    EXPECT_EQ(target.find(pattern, false, StartMode::start_forward, 0), 100);
    EXPECT_EQ(target.find(pattern, false, StartMode::cursor_forward, 100), read_failed);
    EXPECT_EQ(target.find(pattern, false, StartMode::end_backward, 0), read_failed);
    // Backward from below the cut, everything it needs is there.
    EXPECT_EQ(target.find(pattern, false, StartMode::cursor_backward, 2000), 100);
}
