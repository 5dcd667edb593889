// Comparing with another file: the scan for the next and the previous byte
// that differs, the keys that land on it, and the count learnt from them.
#include "compare/compare.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "compare/difference_count.h"
#include "compare/find_difference.h"
#include "console/colours.h"
#include "console/keys.h"
#include "support/journal_session.h"

namespace {

// Checks comparison at three levels: two buffers in memory, two open files scanned in either
// direction, and a whole session driven by its keys. The fixtures write files of matching bytes
// and change chosen offsets, so the expected answers can be read off the table rows. The session
// tests see results through the cursor, the message box, the title line and the status box, whose
// count depends on what earlier searches have covered. Sizes and offsets are built from this block
// of 131072 bytes so that scans have to cross its edges.
constexpr int64_t block = 128 * 1024;

// Both functions give -1 when the buffers are equal. The offsets stand at the edges of 8-byte
// words and 4096-byte pieces: 8 and 15 are the ends of one word, 4095 and 4096 lie on either side
// of a piece's edge. With 13 bytes there is one whole word and a tail of 5, and offset 12 is the
// last of that tail.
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
        // Flipping the top bit turns 0x55 into 0xD5. An offset listed twice would be flipped back
        // and be equal again.
        for (int64_t at : c.differing) b[at] ^= 0x80;
        EXPECT_EQ(first_mismatch(a.data(), b.data(), c.count), c.first) << c.name;
        EXPECT_EQ(last_mismatch(a.data(), b.data(), c.count), c.last) << c.name;
    }
}

// Holds the two open files, which make opens and TearDown closes. A test that calls make again
// must call TearDown first, or the files already open would be replaced without being closed.
class CompareScan : public ::testing::Test {
   protected:
    // Opens two files of the sizes given, alike but for the offsets given,
    // which are changed in the second.
    void make(int64_t size, int64_t other_size, std::vector<int64_t> changed) {
        std::vector<uint8_t> bytes = counting_bytes(size), other = counting_bytes(other_size);
        // The offsets index the second file's bytes unchecked, so each must be below other_size.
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

// Both scans look at the starting offset itself, so a difference there is the answer either way.
// Where the other file is shorter, each byte past its end differs: with sizes 1000 and 600, a scan
// forward from 0 gives 600, and from 800 both directions give 800. Extra bytes of a longer other
// file do not count. A start past the end finds nothing forward, while the backward scan begins at
// the last byte, 999.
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
        // Closes the files of the row before. On the first row nothing has been opened yet, so
        // close_document also meets documents in their starting state.
        TearDown();
        make(c.size, c.other_size, c.changed);
        EXPECT_EQ(next_difference(file, compared, c.from).offset, c.next) << c.name;
        EXPECT_EQ(previous_difference(file, compared, c.from).offset, c.previous) << c.name;
    }
}

// Returning false is what asks a scan to stop; the arguments do not matter here.
bool stop_at_once(void*, int64_t, int64_t) {
    return false;
}

// Without the stop, the forward scan would run to the difference at 393215, the last byte, and the
// backward scan, which starts one byte before it, would end with no_difference. Either answer in
// place of scan_stopped shows that the watch was not heeded.
TEST_F(CompareScan, AWatchThatSaysStopStopsEitherWay) {
    make(3 * block, 3 * block, {3 * block - 1});
    ScanWatch watch{stop_at_once, nullptr};
    EXPECT_EQ(next_difference(file, compared, 0, &watch).offset, scan_stopped);
    EXPECT_EQ(previous_difference(file, compared, 3 * block - 2, &watch).offset, scan_stopped);
}

}  // namespace

namespace {

// A session on TARGET.BIN compared with OTHER.BIN: both counting bytes but
// for the offsets changed in the other, which may be shorter or longer.
class CompareKeys : public JournalTest {
   protected:
    // The session is started first, since the comparison is attached to it. A null result from
    // open_other_file means success. From begin_comparison on, the document is reached through the
    // session, and TearDown closes it there.
    void compare(int64_t size, int64_t other_size, std::vector<int64_t> changed) {
        start(counting_bytes(size));
        std::vector<uint8_t> other = counting_bytes(other_size);
        for (int64_t at : changed) other[at] ^= 0xFF;
        write_file(temp.file("OTHER.BIN"), other);
        Document opened;
        int error_number;
        ASSERT_EQ(open_other_file(temp.file("OTHER.BIN"), opened, error_number), nullptr);
        begin_comparison(session, opened);
    }
    // Presses the keys, then F4, and gives the status box's "Differ" row;
    // the box stays open, so this ends a test's keys.
    std::string counted_after(const std::vector<uint16_t>& pressed) {
        for (uint16_t code : pressed) keys.press(code);
        keys.press(key::f4);
        run();
        return screen_text(14, 15, 30);
    }
    void TearDown() override {
        close_document(session.compared.document);
        JournalTest::TearDown();
    }
};

}  // namespace

// A search leaves out the byte under the cursor, otherwise the second Ctrl+N would stay on 3. From
// 0 the cursor goes to 3, 300 and 700, then back to 300 and 3. A search that finds nothing must
// leave the cursor where it was.
TEST_F(CompareKeys, NextAndPreviousLandOnEachDifferenceAndSayWhenThereIsNone) {
    compare(1000, 1000, {3, 300, 700});
    std::vector<int64_t> landed;
    for (uint16_t pressed : {key::ctrl_n, key::ctrl_n, key::ctrl_n, key::ctrl_p, key::ctrl_p}) {
        // The session runs after each key, so that the cursor can be read between two searches.
        keys.press(pressed);
        run();
        landed.push_back(session.view.cursor_offset);
    }
    EXPECT_EQ(landed, (std::vector<int64_t>{3, 300, 700, 300, 3}));
    keys.press(key::ctrl_p);
    run();
    EXPECT_EQ(screen_text(22, 13, 38), "No difference found before the cursor.");
    EXPECT_EQ(session.view.cursor_offset, 3);
}

TEST_F(CompareKeys, NoDifferenceAfterTheLastOne) {
    compare(1000, 1000, {3, 300, 700});
    keys.press({key::end, key::ctrl_n});
    run();
    EXPECT_EQ(screen_text(22, 13, 37), "No difference found after the cursor.");
    EXPECT_EQ(session.view.cursor_offset, 999);
}

// With the other file ending at 600, all of 600 to 999 differ. From 999 the previous one is
// therefore its neighbour 998, and from the start the next one is 600.
TEST_F(CompareKeys, BytesPastTheOtherFilesEndDiffer) {
    compare(1000, 600, {});
    keys.press({key::end, key::ctrl_p});
    run();
    EXPECT_EQ(session.view.cursor_offset, 998);
    keys.press({key::home, key::ctrl_n});
    run();
    EXPECT_EQ(session.view.cursor_offset, 600);
}

namespace {

// The row is compared with 30 screen cells exactly, so its text has to be padded with spaces to
// that width.
struct CountCase {
    const char* name;
    std::vector<int64_t> changed;
    std::vector<uint16_t> pressed;  // a code below 0x100 is that character's key
    const char* row;
};

// The test library finds this by its name and the type's namespace and uses it to show a
// parameter; without it a failure would print the raw bytes of the struct.
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// beside the one CompareKeys already has.
class DifferenceCounts : public CompareKeys, public ::testing::WithParamInterface<CountCase> {};

}  // namespace

// Codes below 0x100 are turned into the key of that character first; the others are key codes
// already.
TEST_P(DifferenceCounts, TheStatusBoxCountsOnceTheSearchesHaveCoveredTheFile) {
    const CountCase& c = GetParam();
    compare(1000, 1000, c.changed);
    std::vector<uint16_t> pressed;
    for (uint16_t code : c.pressed)
        pressed.push_back(code < 0x100 ? key_for_char(static_cast<uint8_t>(code)) : code);
    EXPECT_EQ(counted_after(pressed), c.row);
}

// The count shows once the searches join up over the whole file. One search from offset 0 is
// enough when the files are alike, but after a step to the right byte 0 has not been covered.
// Going back from 999, the byte under the cursor is counted too, giving 2 for offsets 0 and 999.
// From the middle, a search each way completes it. In the edit rows the other file holds 5 xor
// 0xFF, which is 0xFA, hence the keys f and a.
const CountCase count_cases[] = {
    {"nothing searched", {3, 300}, {}, "Differ  - not counted         "},
    {"half way", {3, 300}, {key::ctrl_n}, "Differ  - not counted         "},
    {"walked forward to the end",
     {3, 300, 301},
     {key::ctrl_n, key::ctrl_n, key::ctrl_n, key::ctrl_n, key::enter},
     "Differ  - 000003   00000003   "},
    {"walked back from the end",
     {0, 999},
     {key::end, key::ctrl_p, key::ctrl_p, key::enter},
     "Differ  - 000002   00000002   "},
    {"alike, once from the first byte", {}, {key::ctrl_n, key::enter}, "Differ  - 000000   00000000   "},
    {"alike, from elsewhere", {}, {key::right, key::ctrl_n, key::enter}, "Differ  - not counted         "},
    {"both ways from the middle",
     {10},
     {key::page_down, key::ctrl_n, key::enter, key::ctrl_p, key::ctrl_p, key::enter},
     "Differ  - 000001   00000001   "},
    // Typed over with the other file's byte, offset 5 no longer differs.
    {"an edit after the count",
     {5},
     {key::ctrl_n, key::ctrl_n, key::enter, key::enter, 'f', 'a', key::enter},
     "Differ  - not counted         "},
    {"counted again after the edit",
     {5},
     {key::ctrl_n, key::ctrl_n, key::enter, key::enter, 'f', 'a', key::enter, key::home, key::ctrl_n,
      key::enter},
     "Differ  - 000000   00000000   "},
};

// Each row becomes a test of its own with a new fixture, so what one row has searched does not
// help the next.
INSTANTIATE_TEST_SUITE_P(Searches, DifferenceCounts, ::testing::ValuesIn(count_cases));

// The two searches complete the count before the file is touched. The rewritten file keeps its
// length, so the change has to be noticed by something other than the size.
TEST_F(CompareKeys, AChangeToTheOtherFileFromOutsideForgetsTheCount) {
    compare(1000, 1000, {5});
    keys.press({key::ctrl_n, key::ctrl_n, key::enter});
    run();
    std::vector<uint8_t> other = read_file(temp.file("OTHER.BIN"));
    other[900] ^= 1;
    write_file(temp.file("OTHER.BIN"), other);
    EXPECT_EQ(counted_after({}), "Differ  - not counted         ");
}

// A byte's hex cell is at column 12 plus 3 times its place in the row, and its character at 63
// plus that place. Offset 3 is thus at columns 21 and 66, and offset 4, which is equal, at 24. The
// step right keeps the cursor's own look away from both.
TEST_F(CompareKeys, DifferingBytesShowTheirLookAndTheTitleCountsThem) {
    compare(600, 520, {3});
    keys.press(key::right);
    run();
    EXPECT_EQ(attr_at(21, 5), colour::difference);
    EXPECT_EQ(attr_at(66, 5), colour::difference);
    EXPECT_EQ(attr_at(24, 5), colour::page);
    EXPECT_EQ(screen_text(64, 1, 16), "  1 byte differs");
    // Past the other file's end, on the last page, every byte differs.
    keys.press({key::page_down, key::page_down});
    run();
    // The last page starts at 512 and the other file ends at 520, so 600 less 520 leaves 80 bytes
    // that differ. Column 36 is offset 520, the first of them, and column 33 is offset 519, the
    // last one shared.
    EXPECT_EQ(screen_text(64, 1, 16), " 80 bytes differ");
    EXPECT_EQ(attr_at(36, 5), colour::difference);
    EXPECT_EQ(attr_at(33, 5), colour::page);
    // Ended with an empty name, the page is plain again and the title says nothing.
    keys.press({key::ctrl_o, key::enter});
    run();
    EXPECT_EQ(attr_at(36, 5), colour::page);
    EXPECT_EQ(screen_text(64, 1, 16), std::string(16, ' '));
}
