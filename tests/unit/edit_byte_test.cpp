// Editing a byte: the keys of both fields, and what an accepted edit leaves
// in the file, the journal and on screen.
#include <fcntl.h>
#include <unistd.h>

#include "console/keys.h"
#include "support/journal_session.h"

namespace {

// A key of a script; ahead marks one already typed when the program looks.
struct Key {
    uint16_t code;
    bool ahead = false;
};

// The cast to uint8_t comes first so that a character above 0x7F cannot reach key_for_char as a
// negative value.
Key ch(char character, bool ahead = false) {
    return {key_for_char(static_cast<uint8_t>(character)), ahead};
}
constexpr Key enter{key::enter}, escape{key::escape}, backspace{key::backspace};

struct FieldCase {
    const char* name;
    int pane;
    std::vector<Key> keys;  // after the Enter that opens the field
    int expected;           // the byte afterwards; -1: unchanged
    size_t beeps;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// FieldCase. A failing case is then shown by its name instead of as a dump of its bytes.
void PrintTo(const FieldCase& c, std::ostream* out) {
    *out << c.name;
}

class EditField : public JournalTest, public ::testing::WithParamInterface<FieldCase> {};

// The cases edit offset 0, whose 0x11 is not the expected value of any accepted edit, so a write
// that never happened cannot pass for a success.
const std::vector<uint8_t> fixture_bytes = {0x11, 0x22, 0x33, 0x44};

TEST_P(EditField, KeysGiveTheByteAndOneRecordPerAcceptedEdit) {
    const FieldCase& c = GetParam();
    start(fixture_bytes);
    if (c.pane == 1) keys.press(key::f1);
    keys.press(key::enter);
    // Keys marked ahead are queued before the program looks, which shows whether a beep throws
    // waiting keys away. In HexThirdDigitKeepsTypeAhead the 3 beeps, the waiting backspace still
    // removes the 2, and 5 gives 0x15. Were that backspace lost, the 5 would be a third digit too
    // many: 0x12 and two beeps.
    for (const Key& k : c.keys) {
        if (k.ahead)
            keys.type_ahead(k.code);
        else
            keys.press(k.code);
    }
    EXPECT_TRUE(run());
    EXPECT_EQ(keys.keys_left(), 0u) << "a key was dropped that should have counted";
    EXPECT_EQ(keys.tones.size(), c.beeps);
    std::vector<uint8_t> expected_file = fixture_bytes;
    // Enter on an empty field and Escape both land here: no write, no record, and the cursor stays
    // on offset 0, so its cell must be back in the cursor colour with the old digits.
    if (c.expected < 0) {
        EXPECT_EQ(file_bytes(), expected_file);
        EXPECT_TRUE(journal_bytes().empty());
        EXPECT_EQ(session.view.no_changes, 1);
        EXPECT_EQ(session.view.cursor_offset, 0);
        EXPECT_EQ(attr_at(12, 5), colour::cursor) << "the red field stays after the edit ended";
        EXPECT_EQ(screen_text(12, 5, 2), "11");
        return;
    }
    expected_file[0] = static_cast<uint8_t>(c.expected);
    EXPECT_EQ(file_bytes(), expected_file);
    // A record is five bytes: the offset in four, then the value the byte had before the edit.
    // Here that is offset 0 and 0x11, not the new value.
    EXPECT_EQ(journal_bytes(), (std::vector<uint8_t>{0, 0, 0, 0, 0x11}));
    EXPECT_EQ(session.view.no_changes, 0);
    // An accepted edit steps the cursor on to the next byte, which is why the cell of offset 0 has
    // the plain page colour below.
    EXPECT_EQ(session.view.cursor_offset, 1);
    EXPECT_EQ(session.view.page.data[0], c.expected);
    // Two digits and the closing null fit exactly; c.expected is at least 0 here because the
    // negative cases have returned.
    char shown[3];
    snprintf(shown, sizeof shown, "%02x", c.expected);
    EXPECT_EQ(screen_text(12, 5, 2), shown);
    EXPECT_EQ(attr_at(12, 5), colour::page);
}

// F7 and Left arrive as 0 and a scan code that is itself a valid key ('A',
// 'K'): rejecting the 0 must drop it.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditField,
    ::testing::Values(
        FieldCase{"HexLowerAndUpper", 0, {ch('a'), ch('B'), enter}, 0xAB, 0},
        FieldCase{"HexOneDigit", 0, {ch('5'), enter}, 0x05, 0},
        FieldCase{"HexOneLetter", 0, {ch('c'), enter}, 0x0C, 0},
        FieldCase{"HexThirdDigitBeeps", 0, {ch('1'), ch('2'), ch('3'), enter}, 0x12, 1},
        FieldCase{"HexThirdDigitKeepsTypeAhead",
                  0,
                  {ch('1'), ch('2'), ch('3'), {key::backspace, true}, ch('5'), enter},
                  0x15,
                  1},
        FieldCase{"HexBackspaceAfterTwo", 0, {ch('1'), ch('2'), backspace, ch('0'), enter}, 0x10, 0},
        FieldCase{"HexBackspaceAfterOne", 0, {ch('4'), backspace, ch('9'), enter}, 0x09, 0},
        FieldCase{"HexBackspaceEmptyKeepsTypeAhead", 0, {backspace, ch('7', true), ch('8'), enter}, 0x78, 1},
        FieldCase{"HexOtherCharacter", 0, {ch('g'), ch('3'), enter}, 0x03, 1},
        FieldCase{"HexFunctionKeyScanDropped", 0, {{key::f7}, ch('5'), enter}, 0x05, 1},
        FieldCase{"HexEnterEmpty", 0, {enter}, -1, 0},
        FieldCase{"HexEscapeAfterDigits", 0, {ch('4'), ch('2'), escape}, -1, 0},
        FieldCase{"CharPrintable", 1, {ch('A')}, 0x41, 0}, FieldCase{"CharBlank", 1, {ch(' ')}, 0x20, 0},
        FieldCase{"CharDelete", 1, {{key_for_char(0x7F)}}, 0x7F, 0},
        FieldCase{"CharBackspace", 1, {backspace, ch('x')}, 0x78, 1},
        FieldCase{"CharTab", 1, {{key::tab}, ch('x')}, 0x78, 1},
        FieldCase{"CharControl", 1, {{key_for_char(0x01)}, ch('x')}, 0x78, 1},
        FieldCase{"CharArrowScanDropped", 1, {{key::left}, ch('z')}, 0x7A, 1},
        FieldCase{"CharHighByte", 1, {{0x0080}, {0x00E9}, ch('q')}, 0x71, 2},
        FieldCase{"CharEnter", 1, {enter}, -1, 0}, FieldCase{"CharEscape", 1, {escape}, -1, 0}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

class EditByte : public JournalTest {};

TEST_F(EditByte, FieldsAreRedCellsWithTheCursorOnTheFirst) {
    start(fixture_bytes);
    keys.press({key::enter, key_for_char('a'), key_for_char('B')});
    EXPECT_TRUE(run());
    EXPECT_EQ(screen_text(12, 5, 2), "ab");
    EXPECT_EQ(attr_at(12, 5), colour::edit_field);
    EXPECT_EQ(attr_at(13, 5), colour::edit_field);
    // The two digits fill columns 12 and 13, so the cursor now stands just behind the field.
    EXPECT_EQ(console_screen().cursor_col, 14);
    EXPECT_EQ(console_screen().cursor_row, 5);

    // The script ran out inside the field, which ends the command; the loop
    // starts afresh.
    keys.press({key::f1, key::enter});
    EXPECT_TRUE(run());
    EXPECT_EQ(char_at(63, 5), ' ');
    EXPECT_EQ(attr_at(63, 5), colour::edit_field);
    EXPECT_EQ(console_screen().cursor_col, 63);
}

TEST_F(EditByte, RecordsHoldLittleEndianOffsetsInTheOrderOfTheEdits) {
    // 51200 is 0xC800, so End lands on 0xC7FF, an offset that needs two bytes and shows their
    // order in the record. counting_bytes gives each byte the low eight bits of its offset: 0x1234
    // holds 0x34.
    std::vector<uint8_t> bytes = counting_bytes(51200);
    start(bytes);
    cursor_to(0x1234);
    keys.press(key::enter);
    type_hex(keys, 0x99);
    keys.press({key::enter, key::end, key::enter});
    type_hex(keys, 0x01);
    // The edit of the last byte left the cursor where it was, so one Left leads to 0xC7FE. The
    // records follow the order of typing, not of offsets.
    keys.press({key::enter, key::left, key::enter});
    type_hex(keys, 0x02);
    keys.press(key::enter);
    EXPECT_TRUE(run());
    EXPECT_EQ(journal_bytes(),
              (std::vector<uint8_t>{0x34, 0x12, 0, 0, 0x34, 0xFF, 0xC7, 0, 0, 0xFF, 0xFE, 0xC7, 0, 0, 0xFE}));
    bytes[0x1234] = 0x99;
    bytes[0xC7FF] = 0x01;
    bytes[0xC7FE] = 0x02;
    EXPECT_EQ(file_bytes(), bytes);
}

TEST_F(EditByte, LastByteOfTheFileKeepsTheCursorWithoutABeep) {
    start(counting_bytes(20));
    keys.press({key::end, key::enter});
    type_hex(keys, 0xEE);
    keys.press(key::enter);
    EXPECT_TRUE(run());
    EXPECT_TRUE(keys.tones.empty());
    EXPECT_EQ(session.view.cursor_offset, 19);
    EXPECT_EQ(session.view.page_redrawn, 1);
    // A row shows 16 bytes, three columns apiece, starting at column 12 and row 5. Offset 19 is
    // the fourth byte of the second row: column 12 + 3 * 3 = 21, row 6.
    EXPECT_EQ(screen_text(21, 6, 2), "ee");
    EXPECT_EQ(attr_at(21, 6), colour::cursor);
    EXPECT_EQ(file_bytes()[19], 0xEE);
}

TEST_F(EditByte, LastCellOfAPageTurnsToTheNextPage) {
    start(counting_bytes(600));
    // A page holds 256 bytes, so 255 is its last cell. Stepping on must load the page that starts
    // at 0x100, whose first byte counts up to 0x00 again.
    cursor_to(255);
    keys.press({key::f1, key::enter, key_for_char('#')});
    EXPECT_TRUE(run());
    EXPECT_EQ(file_bytes()[255], '#');
    EXPECT_EQ(session.view.cursor_offset, 256);
    EXPECT_EQ(session.view.page_start / 256, 1);
    EXPECT_EQ(screen_text(3, 5, 6), "000100");
    EXPECT_EQ(screen_text(12, 5, 2), "00");
    EXPECT_EQ(attr_at(12, 5), colour::cursor);
}

TEST_F(EditByte, SameValueStillRecordsAChange) {
    start(fixture_bytes);
    keys.press(key::enter);
    // The file already holds 0x11 here. The edit is not compared with the old value: it adds a
    // record and clears no_changes although the file stays the same.
    keys.type("11");
    keys.press(key::enter);
    EXPECT_TRUE(run());
    EXPECT_EQ(file_bytes(), fixture_bytes);
    EXPECT_EQ(journal_bytes(), (std::vector<uint8_t>{0, 0, 0, 0, 0x11}));
    EXPECT_EQ(session.view.no_changes, 0);
}

// The journal must hold what the file held, even when the page on screen is
// older than a change made from outside.
TEST_F(EditByte, PreviousValueIsReadFromTheFileNotThePage) {
    start(fixture_bytes);
    // The page was loaded by start(), so it still shows 0x11 once this second descriptor has put
    // 0x5A into the file. A record taken from the page would make a later undo wipe out the
    // outside change.
    int other = ::open(target_path.c_str(), O_WRONLY);
    ASSERT_GE(other, 0);
    uint8_t outside = 0x5A;
    ASSERT_EQ(pwrite(other, &outside, 1, 0), 1);
    close(other);
    keys.press(key::enter);
    type_hex(keys, 0x77);
    keys.press(key::enter);
    EXPECT_TRUE(run());
    EXPECT_EQ(journal_bytes(), (std::vector<uint8_t>{0, 0, 0, 0, 0x5A}));
}

}  // namespace
