// Keys that came in one write, as they pile up while a sync runs: the bytes
// they type are written together as one run, and each key does what it does
// when typed apart.
#include "console/colours.h"
#include "console/keys.h"
#include "support/journal_session.h"

namespace {

// The cast keeps a character above 0x7F from being sign-extended where char is signed.
uint16_t ch(char c) {
    return key_for_char(static_cast<uint8_t>(c));
}

// Each script opens 300 counting bytes with the cursor on start, presses
// the keys before (one at a time), then sends the burst in one write.
struct BurstCase {
    // No name generator is given to the suite, so gtest numbers the tests, and this name appears
    // through PrintTo and not in the test's own name.
    const char* name;
    int64_t start;
    // These keys are run to the end before the burst is sent, so they set the mode or pane and can
    // leave a run open for the burst to join.
    std::vector<uint16_t> before;
    std::vector<uint16_t> burst;
    // Only final values belong here: when a byte is written twice, the list holds the last value.
    std::vector<std::pair<int, uint8_t>> written;  // offsets and their new bytes
    int64_t cursor;
    // There is one entry for each step, oldest first. Thus {1, 2} means a step of one byte and
    // then a step of two, and their sum is the number of bytes written, with rewrites counted
    // again.
    std::vector<int64_t> steps;  // the records of each undo step
    size_t beeps;
    // A first hex digit still waiting for its second is held here and not in the file; -1 means
    // none is waiting.
    int half_digit = -1;
};

// gtest finds this function by the argument's type and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const BurstCase& c, std::ostream* out) {
    *out << c.name;
}

class Bursts : public JournalTest, public ::testing::WithParamInterface<BurstCase> {};

}  // namespace

TEST_P(Bursts, WriteWhatTheKeysTypedApartWould) {
    const BurstCase& c = GetParam();
    start(counting_bytes(300));
    cursor_to(c.start);
    for (uint16_t code : c.before) keys.press(code);
    // Finishing this run first keeps the earlier keys out of the burst, so that only the burst
    // arrives as one write.
    ASSERT_TRUE(run());
    keys.burst(c.burst);
    ASSERT_TRUE(run());
    // The expected file starts as the original and takes only the listed bytes, so a stray write
    // anywhere in the 300 fails the comparison.
    std::vector<uint8_t> expected = counting_bytes(300);
    for (auto [offset, value] : c.written) expected[offset] = value;
    EXPECT_EQ(file_bytes(), expected);
    EXPECT_EQ(session.view.cursor_offset, c.cursor);
    EXPECT_EQ(session.undo.records, c.steps);
    EXPECT_EQ(keys.tones.size(), c.beeps);
    EXPECT_EQ(session.view.half_digit, c.half_digit);
    // Playing the journal back over a copy of the edited file has to give the original. This
    // proves that the records written for a whole run hold the right old bytes, even where one
    // byte was written twice.
    std::vector<uint8_t> restored = file_bytes();
    play_back(restored, journal_bytes());
    EXPECT_EQ(restored, counting_bytes(300));
    // The page shows the bytes written and the cursor where it landed.
    for (auto [offset, value] : c.written)
        if (offset / 256 == c.cursor / 256) {
            // Two hex digits and the closing zero.
            char digits[3];
            snprintf(digits, sizeof digits, "%02x", value);
            // A byte takes three columns from column 12, and a row holds 16 bytes from row 5 down.
            // Offset 256 on the second page is thus at column 12, row 5. Bytes on a page other
            // than the cursor's are not on the screen and are left out.
            EXPECT_EQ(screen_text(12 + 3 * (offset % 16), 5 + offset % 256 / 16, 2), digits) << offset;
        }
    // The character pane has one column for each byte from column 63, so cursor 257 stands at
    // column 64, row 5.
    EXPECT_EQ(attr_at(63 + c.cursor % 16, 5 + c.cursor % 256 / 16), colour::cursor);
}

// Digits typed in insert mode form one step until a move: "12", Right, "3456" writes offset 0,
// skips 1, then writes 2 and 3, giving {1, 2}. At 299 the cursor can go no further, so the two
// digits after 0xCC beep. Each Enter edit is a step of its own, even when it rewrites the last
// byte: 0x22 and then 0x33 at 299 still count as two. Escape inside an Enter edit writes nothing
// and leaves the cursor in place, so the next edit, 0x77, lands on the same offset 2.
INSTANTIATE_TEST_SUITE_P(
    Keys, Bursts,
    ::testing::Values(
        BurstCase{"TwentyDigitsAreTenBytesOfOneStep",
                  0,
                  {key::insert},
                  {ch('0'), ch('0'), ch('1'), ch('1'), ch('2'), ch('2'), ch('3'), ch('3'), ch('4'), ch('4'),
                   ch('5'), ch('5'), ch('6'), ch('6'), ch('7'), ch('7'), ch('8'), ch('8'), ch('9'), ch('9')},
                  {{0, 0x00},
                   {1, 0x11},
                   {2, 0x22},
                   {3, 0x33},
                   {4, 0x44},
                   {5, 0x55},
                   {6, 0x66},
                   {7, 0x77},
                   {8, 0x88},
                   {9, 0x99}},
                  10,
                  {10},
                  0},
        BurstCase{"ALoneDigitAtTheEndWaitsForItsPair",
                  0,
                  {key::insert},
                  {ch('1'), ch('2'), ch('3'), ch('4'), ch('5')},
                  {{0, 0x12}, {1, 0x34}},
                  2,
                  {2},
                  0,
                  5},
        BurstCase{"ARunJoinsTheBytesTypedBeforeIt",
                  0,
                  {key::insert, ch('a'), ch('b')},
                  {ch('c'), ch('d'), ch('e'), ch('f')},
                  {{0, 0xAB}, {1, 0xCD}, {2, 0xEF}},
                  3,
                  {3},
                  0},
        BurstCase{"ANonDigitBeepsAndTheRunGoesOn",
                  0,
                  {key::insert},
                  {ch('1'), ch('2'), ch('g'), ch('3'), ch('4')},
                  {{0, 0x12}, {1, 0x34}},
                  2,
                  {2},
                  1},
        BurstCase{"AMoveEndsTheRun",
                  0,
                  {key::insert},
                  {ch('1'), ch('2'), key::right, ch('3'), ch('4'), ch('5'), ch('6')},
                  {{0, 0x12}, {2, 0x34}, {3, 0x56}},
                  4,
                  {1, 2},
                  0},
        BurstCase{"BackspaceTakesBackADigitInTheRun",
                  0,
                  {key::insert},
                  {ch('1'), ch('2'), ch('7'), key::backspace, ch('3'), ch('4')},
                  {{0, 0x12}, {1, 0x34}},
                  2,
                  {2},
                  0},
        BurstCase{"TheLastByteEndsTheRunAndTheDigitsAfterItBeep",
                  297,
                  {key::insert},
                  {ch('a'), ch('a'), ch('b'), ch('b'), ch('c'), ch('c'), ch('d'), ch('d')},
                  {{297, 0xAA}, {298, 0xBB}, {299, 0xCC}},
                  299,
                  {3},
                  2},
        BurstCase{"ARunAcrossAPageTurnsIt",
                  254,
                  {key::insert},
                  {ch('1'), ch('1'), ch('2'), ch('2'), ch('3'), ch('3')},
                  {{254, 0x11}, {255, 0x22}, {256, 0x33}},
                  257,
                  {3},
                  0},
        BurstCase{"CharactersInTheAsciiPane",
                  0,
                  {key::f1, key::insert},
                  {ch('H'), ch('i'), ch('!'), key::escape, ch('x')},
                  {{0, 'H'}, {1, 'i'}, {2, '!'}},
                  3,
                  {3},
                  1},
        BurstCase{"EnterEditsAreBytesOfAStepEach",
                  0,
                  {},
                  {key::enter, ch('4'), ch('1'), key::enter, key::enter, ch('4'), ch('2'), key::enter,
                   key::enter, ch('7'), key::enter},
                  {{0, 0x41}, {1, 0x42}, {2, 0x07}},
                  3,
                  {1, 1, 1},
                  0},
        BurstCase{"AnEnterEditWithBackspaceIsTakenByItsField",
                  0,
                  {},
                  {key::enter, ch('4'), key::backspace, ch('5'), key::enter, key::enter, ch('6'), ch('6'),
                   key::enter, key::enter, key::escape, key::enter, ch('7'), ch('7'), key::enter},
                  {{0, 0x05}, {1, 0x66}, {2, 0x77}},
                  3,
                  {1, 1, 1},
                  0},
        BurstCase{
            "AThirdDigitBeepsInItsField",
            0,
            {},
            {key::enter, ch('1'), ch('2'), ch('3'), key::enter, key::enter, ch('4'), ch('5'), key::enter},
            {{0, 0x12}, {1, 0x45}},
            2,
            {1, 1},
            1},
        BurstCase{"EnterEditsInTheAsciiPane",
                  0,
                  {key::f1},
                  {key::enter, ch('o'), key::enter, ch('k'), key::enter, ch('!')},
                  {{0, 'o'}, {1, 'k'}, {2, '!'}},
                  3,
                  {1, 1, 1},
                  0},
        BurstCase{"EnterEditsOnTheLastByteEachWriteIt",
                  298,
                  {},
                  {key::enter, ch('1'), ch('1'), key::enter, key::enter, ch('2'), ch('2'), key::enter,
                   key::enter, ch('3'), ch('3'), key::enter},
                  {{298, 0x11}, {299, 0x33}},
                  299,
                  {1, 1, 1},
                  0}));

TEST_F(JournalTest, ATypedBurstIsUndoneAndRedoneWhole) {
    start(counting_bytes(300));
    keys.press(key::insert);
    keys.burst({ch('a'), ch('a'), ch('b'), ch('b'), ch('c'), ch('c')});
    // Escape leaves insert mode first. A single Ctrl+U must then take back all three bytes and
    // return the cursor to where the burst began, since the run is one step.
    keys.press({key::escape, key::ctrl_u});
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), counting_bytes(300));
    EXPECT_EQ(session.view.cursor_offset, 0);
    keys.press(key::ctrl_r);
    ASSERT_TRUE(run());
    std::vector<uint8_t> expected = counting_bytes(300);
    expected[0] = 0xAA, expected[1] = 0xBB, expected[2] = 0xCC;
    EXPECT_EQ(file_bytes(), expected);
}

TEST_F(JournalTest, EnterEditsOfOneBurstAreUndoneOneByOne) {
    start(counting_bytes(300));
    // The keys arrive together, yet each Enter closes its own edit, so two steps are recorded here
    // and not one.
    keys.burst({key::enter, ch('a'), ch('a'), key::enter, key::enter, ch('b'), ch('b'), key::enter});
    keys.press(key::ctrl_u);
    ASSERT_TRUE(run());
    std::vector<uint8_t> expected = counting_bytes(300);
    expected[0] = 0xAA;
    EXPECT_EQ(file_bytes(), expected);
    // The first undo takes back only 0xBB, at offset 1, and puts the cursor on that byte; 0xAA
    // stays until the second undo.
    EXPECT_EQ(session.view.cursor_offset, 1);
    keys.press(key::ctrl_u);
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), counting_bytes(300));
}
