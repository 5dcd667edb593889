// Typing mode: Ins, the title line, hexadecimal digits and characters typed
// straight over the bytes, and the keys that take back a half-typed digit.
#include "console/colours.h"
#include "console/keys.h"
#include "support/journal_session.h"

namespace {

class Typing : public JournalTest {
   protected:
    // The record an edit of offset leaves, with the byte's old value.
    static std::vector<uint8_t> record(int32_t offset, uint8_t old_value) {
        // The offset goes in low byte first and the old value is the fifth byte. Only the two low
        // bytes of the offset are filled in, so record(0x1234, 0x11) gives 34 12 00 00 11, and an
        // offset above 0xFFFF would lose its upper part.
        return {static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8), 0, 0, old_value};
    }
    // The 22 cells run from column 35 to 56, so a comparison also proves that the cells after the
    // version are blank when the mode is off.
    std::string title() const { return screen_text(35, 1, 22); }
};

// All four values differ, so a byte written to the wrong offset or restored from the wrong record
// shows up in a comparison.
const std::vector<uint8_t> bytes = {0x11, 0x22, 0x33, 0x44};

}  // namespace

TEST_F(Typing, InsSwitchesTheModeAndTheTitleSaysSo) {
    start(bytes);
    keys.press(key::insert);
    ASSERT_TRUE(run());
    EXPECT_TRUE(session.view.typing);
    EXPECT_EQ(title(), "Pemrod v1.0a  Typing  ");
    EXPECT_EQ(attr_at(47, 1), colour::title_bar);
    // The word stands in columns 49 to 54 and its colour takes in one blank on either side.
    // Columns 47 and 56 are checked as well, so that the mark does not spill over.
    for (int col = 48; col <= 55; ++col) EXPECT_EQ(attr_at(col, 1), colour::typing_mark) << col;
    EXPECT_EQ(attr_at(56, 1), colour::title_bar);
    keys.press(key::insert);
    ASSERT_TRUE(run());
    EXPECT_FALSE(session.view.typing);
    EXPECT_EQ(title(), "Pemrod v1.0a          ");
    for (int col = 48; col <= 55; ++col) EXPECT_EQ(attr_at(col, 1), colour::title_bar) << col;
    // Off again, a digit is the unbound key it always was.
    keys.type("1");
    ASSERT_TRUE(run());
    EXPECT_EQ(keys.tones.size(), 1u);
    EXPECT_EQ(file_bytes(), bytes);
}

TEST_F(Typing, TwoDigitsWriteAByteAndTheFirstWaitsInTheEditingColour) {
    start(bytes);
    keys.press(key::insert);
    keys.type("a");
    ASSERT_TRUE(run());
    // The first digit takes the left half of the cell and the right half is blanked. Until the
    // second digit comes, neither the file nor the journal may change.
    EXPECT_EQ(screen_text(12, 5, 2), "a ");
    EXPECT_EQ(attr_at(12, 5), colour::edit_field);
    EXPECT_EQ(attr_at(13, 5), colour::edit_field);
    // Column 63 is the same byte in the Ascii pane. It keeps the cursor colour while the
    // hexadecimal cell wears the field's.
    EXPECT_EQ(attr_at(63, 5), colour::cursor);
    EXPECT_EQ(file_bytes(), bytes);
    EXPECT_TRUE(journal_bytes().empty());
    keys.type("B");
    ASSERT_TRUE(run());
    // An upper-case digit is taken like a lower-case one: a then B makes 0xAB, and the page shows
    // it as "ab".
    EXPECT_EQ(file_bytes(), (std::vector<uint8_t>{0xAB, 0x22, 0x33, 0x44}));
    EXPECT_EQ(journal_bytes(), record(0, 0x11));
    EXPECT_EQ(session.view.cursor_offset, 1);
    EXPECT_EQ(screen_text(12, 5, 2), "ab");
    EXPECT_EQ(attr_at(12, 5), colour::page);
    // Cells are three columns apart, so byte 1 is at 12 + 3 = 15, where the cursor has gone by
    // itself.
    EXPECT_EQ(attr_at(15, 5), colour::cursor);
    EXPECT_EQ(session.view.no_changes, 0);
    EXPECT_TRUE(keys.tones.empty());
}

TEST_F(Typing, CtrlLKeepsTheHalfTypedDigitOnTheFreshPage) {
    start(bytes);
    keys.press(key::insert);
    keys.type("a");
    keys.press(key::ctrl_l);
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(12, 5, 2), "a ");
    EXPECT_EQ(attr_at(12, 5), colour::edit_field);
    keys.type("9");
    ASSERT_TRUE(run());
    // The digit must survive as a value and not only on the screen: the a typed before the redraw
    // and the 9 after it make 0xA9.
    EXPECT_EQ(file_bytes(), (std::vector<uint8_t>{0xA9, 0x22, 0x33, 0x44}));
}

// Each script starts in typing mode on offset 0 of the four bytes.
struct TypingCase {
    const char* name;
    // 0 is the hexadecimal pane, 1 the character pane, which the test reaches with F1 before it
    // presses Ins.
    int pane;
    std::vector<uint16_t> keys;
    std::vector<uint8_t> file;  // afterwards
    int32_t cursor;
    // Tones over the whole script, one for each refused key.
    size_t beeps;
};

// GoogleTest finds this by the argument's type and prints the case's name in a failure. The suite
// below has no name generator, so its tests are only numbered.
void PrintTo(const TypingCase& c, std::ostream* out) {
    *out << c.name;
}

class TypingKeys : public Typing, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingKeys, LeaveTheFileAndTheCursorSo) {
    const TypingCase& c = GetParam();
    start(bytes);
    if (c.pane == 1) keys.press(key::f1);
    keys.press(key::insert);
    for (uint16_t code : c.keys) keys.press(code);
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), c.file);
    EXPECT_EQ(session.view.cursor_offset, c.cursor);
    EXPECT_EQ(keys.tones.size(), c.beeps);
    // -1 means that no digit is waiting. A new script has to finish or drop each digit it starts,
    // or this check fails.
    EXPECT_EQ(session.view.half_digit, -1);
    // One record for each byte written, whatever it was given.
    size_t written = 0;
    // In the character pane a key writes a byte when its low byte is 0x20 to 0x7F. So 0x0E7F
    // counts through its 0x7F, while 0x00E1 is above the range.
    for (uint16_t code : c.keys) written += c.pane == 1 && (code & 0xFF) >= 0x20 && (code & 0xFF) <= 0x7F;
    // In the hexadecimal pane the count comes from the journal itself, so the last check there
    // only proves that it holds whole five-byte records. The playback is what proves their
    // contents.
    if (c.pane == 0) written = journal_bytes().size() / 5;
    std::vector<uint8_t> restored = file_bytes();
    // One script writes byte 3 as 0xAA and later as 0xCC, which leaves the old values 0x44 and
    // 0xAA. The file comes back as it was only if the older record is put back last.
    play_back(restored, journal_bytes());
    EXPECT_EQ(restored, bytes);
    EXPECT_EQ(journal_bytes().size(), 5 * written);
}

// The cast keeps a character of 0x80 or more from turning into a negative number where char is
// signed.
uint16_t ch(char c) {
    return key_for_char(static_cast<uint8_t>(c));
}

// After End, a and a write 0xAA at offset 3, and the cursor has nowhere to go, so each b beeps.
// Moving left and right again lets the same byte take c and c, which is why that script counts
// only one beep. F1 after a 7 drops the digit and changes the pane, so the A that follows is
// written as the character 0x41.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypingKeys,
    ::testing::Values(
        TypingCase{"HexBytesOneAfterAnother",
                   0,
                   {ch('0'), ch('1'), ch('f'), ch('E')},
                   {0x01, 0xFE, 0x33, 0x44},
                   2,
                   0},
        TypingCase{"BackspaceTakesBackTheFirstDigit",
                   0,
                   {ch('7'), key::backspace, ch('5'), ch('6')},
                   {0x56, 0x22, 0x33, 0x44},
                   1,
                   0},
        TypingCase{"BackspaceWithNoDigitBeeps", 0, {key::backspace}, bytes, 0, 1},
        TypingCase{
            "AMoveDropsTheDigit", 0, {ch('7'), key::right, ch('8'), ch('9')}, {0x11, 0x89, 0x33, 0x44}, 2, 0},
        TypingCase{"AnFKeyDropsTheDigit", 0, {ch('7'), key::f1, ch('A')}, {0x41, 0x22, 0x33, 0x44}, 1, 0},
        TypingCase{"EscapeDropsTheDigitAndStaysInTheMode",
                   0,
                   {ch('7'), key::escape, ch('1'), ch('2')},
                   {0x12, 0x22, 0x33, 0x44},
                   1,
                   0},
        TypingCase{
            "ANonDigitBeepsAndKeepsTheDigit", 0, {ch('7'), ch('g'), ch('8')}, {0x78, 0x22, 0x33, 0x44}, 1, 1},
        TypingCase{"TheLastByteIsWrittenOnceAndTheCursorStays",
                   0,
                   {key::end, ch('a'), ch('a'), ch('b'), ch('b')},
                   {0x11, 0x22, 0x33, 0xAA},
                   3,
                   2},
        TypingCase{"AMoveAwayAndBackTypesTheLastByteAgain",
                   0,
                   {key::end, ch('a'), ch('a'), ch('b'), key::left, key::right, ch('c'), ch('c')},
                   {0x11, 0x22, 0x33, 0xCC},
                   3,
                   1},
        TypingCase{"AsciiCharactersFromBlankTo7F",
                   1,
                   {ch(' '), ch('~'), 0x0E7F, ch('z')},
                   {0x20, 0x7E, 0x7F, 0x7A},
                   3,
                   0},
        TypingCase{"AsciiRefusesBackspaceAndBytesFrom80",
                   1,
                   {key::backspace, 0x00E1, ch('q')},
                   {'q', 0x22, 0x33, 0x44},
                   1,
                   2},
        TypingCase{"EnterStillOpensTheField",
                   0,
                   {ch('7'), key::enter, ch('c'), key::enter},
                   {0x0C, 0x22, 0x33, 0x44},
                   1,
                   0}));

TEST_F(Typing, KeysTypedAheadAreAllWritten) {
    start(counting_bytes(300));
    keys.press(key::insert);
    keys.press(ch('1'));
    for (char c : std::string("23456")) keys.type_ahead(ch(c));
    ASSERT_TRUE(run());
    // Six digits make three whole bytes. A key left over would mean that the run stopped before it
    // had taken all that was queued.
    EXPECT_EQ(keys.keys_left(), 0u);
    std::vector<uint8_t> expected = counting_bytes(300);
    expected[0] = 0x12, expected[1] = 0x34, expected[2] = 0x56;
    EXPECT_EQ(file_bytes(), expected);
}

TEST_F(Typing, TheLastByteOfAPageTurnsToTheNext) {
    start(counting_bytes(300));
    cursor_to(255);
    // The character pane is used because a single key writes a whole byte there.
    keys.press({key::f1, key::insert, ch('Q')});
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes()[255], 'Q');
    EXPECT_EQ(session.view.cursor_offset, 256);
    // Offset 255 is the last cell of the first 256-byte page, so the step to 256 has to bring in
    // page 1, whose first row is labelled 000100 in hexadecimal.
    EXPECT_EQ(session.view.page_start / 256, 1);
    EXPECT_EQ(screen_text(3, 5, 6), "000100");
}

TEST_F(Typing, EscapeLeavesTheModeFirstAndOnlyThenAsksAboutSaving) {
    start(bytes);
    keys.press(key::insert);
    // Both digits are typed, so none is waiting when Escape comes. With one waiting, Escape would
    // drop it and stay in the mode.
    keys.type("99");
    keys.press(key::escape);
    ASSERT_TRUE(run());
    EXPECT_FALSE(session.view.typing);
    EXPECT_EQ(title(), "Pemrod v1.0a          ");
    keys.press(key::escape);
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(6, 10, 12), "Save changes");
    // A run starts at the loop head, so the prompt is asked for again.
    keys.press(key::escape);
    keys.type("n");
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(24, 10, 5), "Quit?");
    // The n given to the save prompt discards the edit, so the 0x99 at byte 0 has gone back to
    // 0x11 before the quit prompt appears.
    EXPECT_EQ(file_bytes(), bytes);
}
