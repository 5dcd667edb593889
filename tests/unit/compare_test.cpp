// Comparing with another file: the scan for the next and the previous byte
// that differs, the keys that land on it, and the count learnt from them.
#include "compare/compare.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "compare/difference_count.h"
#include "compare/find_difference.h"
#include "console/keys.h"
#include "support/fixture.h"

namespace {

constexpr int64_t block = 128 * 1024;

TEST(Mismatch, FindsTheFirstAndTheLastDifferingByteWhereverItStands) {
    struct Case {
        const char* name;
        int64_t count;
        std::vector<int64_t> differing;
        int64_t first, last;
    } cases[] = {
        {"equal", 10000, {}, -1, -1},
        {"one byte", 1, {0}, 0, 0},
        {"first of a word", 64, {8}, 8, 8},
        {"last of a word", 64, {15}, 15, 15},
        {"in the tail past the words", 13, {12}, 12, 12},
        {"two in one word", 64, {17, 22}, 17, 22},
        {"past the first piece", 10000, {4096, 9999}, 4096, 9999},
        {"just before a piece", 10000, {4095, 4097}, 4095, 4097},
        {"far apart", 100000, {3, 99990}, 3, 99990},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> a(c.count, 0x55), b(c.count, 0x55);
        for (int64_t at : c.differing) b[at] ^= 0x80;
        EXPECT_EQ(first_mismatch(a.data(), b.data(), c.count), c.first) << c.name;
        EXPECT_EQ(last_mismatch(a.data(), b.data(), c.count), c.last) << c.name;
    }
}

class CompareScan : public ::testing::Test {
   protected:
    // Opens two files of the sizes given, alike but for the offsets given,
    // which are changed in the second.
    void make(int64_t size, int64_t other_size, std::vector<int64_t> changed) {
        std::vector<uint8_t> bytes = counting_bytes(size), other = counting_bytes(other_size);
        for (int64_t at : changed) other[at] ^= 0x01;
        write_file(temp.file("A"), bytes);
        write_file(temp.file("B"), other);
        int error_number;
        ASSERT_EQ(open_other(temp.file("A"), file, error_number), OtherCheck::opened);
        ASSERT_EQ(open_other(temp.file("B"), compared, error_number), OtherCheck::opened);
    }
    void TearDown() override {
        close_document(file);
        close_document(compared);
    }
    TempDir temp;
    Document file, compared;
};

TEST_F(CompareScan, NextAndPreviousDifferenceAcrossBlocksAndPastTheOtherFilesEnd) {
    struct Case {
        const char* name;
        int64_t size, other_size;
        std::vector<int64_t> changed;
        int64_t from;
        int64_t next, previous;  // from `from` on, and at or before it
    } cases[] = {
        {"alike", 3 * block, 3 * block, {}, 0, no_difference, no_difference},
        {"alike, from the end", 3 * block, 3 * block, {}, 3 * block - 1, no_difference, no_difference},
        {"at the start", 1000, 1000, {0}, 0, 0, 0},
        {"past the first block", 3 * block, 3 * block, {block + 5}, 1, block + 5, no_difference},
        {"on a block's edge", 3 * block, 3 * block, {block - 1, block}, block - 1, block - 1, block - 1},
        {"the last byte", 3 * block, 3 * block, {3 * block - 1}, 0, 3 * block - 1, no_difference},
        {"before from", 1000, 1000, {10, 900}, 500, 900, 10},
        {"other shorter", 1000, 600, {}, 0, 600, no_difference},
        {"other shorter, from past its end", 1000, 600, {}, 800, 800, 800},
        {"other shorter by blocks", 3 * block, block + 1, {}, 2, block + 1, no_difference},
        {"other longer", 1000, 5000, {}, 0, no_difference, no_difference},
        {"other empty", 1000, 0, {}, 5, 5, 5},
        {"from past the end", 1000, 1000, {999}, 1000, no_difference, 999},
    };
    for (const Case& c : cases) {
        TearDown();
        make(c.size, c.other_size, c.changed);
        EXPECT_EQ(next_difference(file, compared, c.from).offset, c.next) << c.name;
        EXPECT_EQ(previous_difference(file, compared, c.from).offset, c.previous) << c.name;
    }
}

bool stop_at_once(void*, int64_t, int64_t) {
    return false;
}

TEST_F(CompareScan, AWatchThatSaysStopStopsEitherWay) {
    make(3 * block, 3 * block, {3 * block - 1});
    ScanWatch watch{stop_at_once, nullptr};
    EXPECT_EQ(next_difference(file, compared, 0, &watch).offset, scan_stopped);
    EXPECT_EQ(previous_difference(file, compared, 3 * block - 2, &watch).offset, scan_stopped);
}

}  // namespace
