// Pasting: text goes into each kind of field by the field's own rules, with
// one beep for whatever it refused and never a submit; a paste anywhere else
// is one refused key. Ctrl+L repaints wherever a key is awaited.
#include <cstring>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/journal_session.h"
#include "support/view_checks.h"

namespace {

const std::vector<uint8_t> fixture_bytes = counting_bytes(1000);

struct FieldPaste {
    const char* name;
    std::vector<uint16_t> opening;  // from the key loop to the field
    const char* pasted;
    int col, row;       // where the field's text starts
    const char* shown;  // what the field shows afterwards
    size_t beeps;
    bool ahead = false;  // the paste is already waiting when the field first reads
};

void PrintTo(const FieldPaste& c, std::ostream* out) {
    *out << c.name;
}

constexpr int hex_field = 12, ascii_field = 29, decimal_field = 33, percent_field = 43;

class PasteIntoField : public JournalTest, public ::testing::WithParamInterface<FieldPaste> {};

TEST_P(PasteIntoField, TypesByTheFieldsRulesAndLeavesItOpen) {
    const FieldPaste& c = GetParam();
    start(fixture_bytes);
    for (uint16_t code : c.opening) keys.press(code);
    keys.paste(c.pasted, c.ahead);
    EXPECT_TRUE(run());
    EXPECT_EQ(keys.keys_left(), 0u);
    EXPECT_EQ(screen_text(c.col, c.row, static_cast<int>(strlen(c.shown))), c.shown);
    EXPECT_EQ(console_screen().cursor_col, c.col + static_cast<int>(strlen(c.shown)));
    EXPECT_EQ(keys.tones.size(), c.beeps);
    // Nothing was submitted: no search accepted, no byte written.
    EXPECT_EQ(session.last_search.no_search_yet, 1);
    EXPECT_EQ(file_bytes(), fixture_bytes);
    EXPECT_TRUE(journal_bytes().empty());
}

const std::string thirty_four_digits = "0123456789abcdef0123456789ABCDEF99";

INSTANTIATE_TEST_SUITE_P(
    Paste, PasteIntoField,
    ::testing::Values(
        FieldPaste{"hex pattern", {key::f2, key::enter}, "4142", hex_field, 12, "41 42 ", 0},
        FieldPaste{"hex pattern, the blanks of a dump refused",
                   {key::f2, key::enter},
                   "41 42",
                   hex_field,
                   12,
                   "41 42 ",
                   1},
        FieldPaste{"hex pattern, a line's end never submits",
                   {key::f2, key::enter},
                   "4142\r\n",
                   hex_field,
                   12,
                   "41 42 ",
                   1},
        FieldPaste{"hex pattern, waiting when the field opens",
                   {key::f2, key::enter},
                   "4142",
                   hex_field,
                   12,
                   "41 42 ",
                   0,
                   true},
        FieldPaste{"hex pattern, past its 32 digits",
                   {key::f2, key::enter},
                   thirty_four_digits.c_str(),
                   hex_field,
                   12,
                   "01 23 45 67 89 ab cd ef 01 23 45 67 89 ab cd ef ",
                   1},
        FieldPaste{"ascii pattern, ESC and Tab inside refused",
                   {key::f2, key::f2, key::enter},
                   "ab\033c\td",
                   ascii_field,
                   12,
                   "abcd",
                   1},
        FieldPaste{"decimal pattern", {key::f2, key::f3, key::enter}, "1,000", decimal_field, 12, "1000", 1},
        FieldPaste{"percentage", {key::f5}, "50", percent_field, 12, "50", 0},
        FieldPaste{"percentage, past three digits", {key::f5}, "1000", percent_field, 12, "100", 1},
        FieldPaste{"byte in the hexadecimal pane", {key::enter}, "4142", hex_field, 5, "41", 1},
        FieldPaste{"byte in the hexadecimal pane, Enter inside", {key::enter}, "7\r", hex_field, 5, "7", 1}));

class Paste : public JournalTest {
   protected:
    // Outside a field a paste is one key nobody binds: one beep, nothing
    // else, however many characters, Enters or ESCs it holds.
    void expect_dropped_in_key_loop(bool ahead) {
        start(fixture_bytes);
        keys.press(key::right);
        EXPECT_TRUE(run());
        Screen before = console_screen();
        ViewState view_before = session.view;
        keys.paste("4142\r\033\r", ahead);
        EXPECT_TRUE(run());
        EXPECT_EQ(keys.tones.size(), 1u);
        EXPECT_EQ(screen_differences(before, console_screen()), "");
        EXPECT_EQ(view_differences(view_before, session.view), "");
        EXPECT_EQ(file_bytes(), fixture_bytes);
    }
};

// The field goes on from where the paste left it, as if the text was typed.
TEST_F(Paste, PastedPatternAndByteAreTakenByTheNextEnter) {
    start(fixture_bytes);
    keys.press({key::f2, key::enter});
    keys.paste("4142");
    keys.type("44");
    keys.press(key::backspace);
    keys.type("3");
    keys.press(key::enter);
    keys.press(key::enter);  // closes the search's result
    keys.press(key::enter);
    keys.paste("ab");
    keys.press(key::enter);
    EXPECT_TRUE(run());
    EXPECT_EQ(session.last_search.pattern_length, 3);
    EXPECT_EQ(std::string(session.last_search.pattern_text), "414243");
    EXPECT_EQ(session.view.cursor_offset, 0x42);  // found at 0x41, then edited
    std::vector<uint8_t> expected = fixture_bytes;
    expected[session.view.cursor_offset - 1] = 0xAB;
    EXPECT_EQ(file_bytes(), expected);
    EXPECT_EQ(journal_bytes().size(), 5u);
    EXPECT_EQ(keys.tones.size(), 1u);  // the search's own, at its end
}

// The character pane's field is one cell: the first character it takes
// fills it and the edit goes through; the rest has nowhere to go.
TEST_F(Paste, IntoTheCharacterPaneTakesItsFirstCharacter) {
    start(fixture_bytes);
    keys.press({key::f1, key::enter});
    keys.paste("\tAB");
    EXPECT_TRUE(run());
    EXPECT_EQ(file_bytes()[0], 'A');
    EXPECT_EQ(session.view.cursor_offset, 1);
    EXPECT_EQ(keys.tones.size(), 1u);
}

TEST_F(Paste, InTheKeyLoopIsDroppedWithOneBeep) {
    expect_dropped_in_key_loop(false);
}

TEST_F(Paste, ArrivedWhileACommandRanIsDroppedWithOneBeep) {
    expect_dropped_in_key_loop(true);
}

TEST_F(Paste, InAWindowIsOneRefusedKey) {
    start(fixture_bytes);
    keys.press(key::f4);
    keys.paste("hello\r");
    EXPECT_TRUE(run());
    EXPECT_EQ(keys.tones.size(), 1u);
    EXPECT_EQ(screen_text(14, 10, 6), "Status");
}

// The answer of a yes/no question is a key, never text: a pasted y quits
// nothing, and the question waits for a key.
TEST_F(Paste, IntoAYesNoQuestionIsOneRefusedKey) {
    start(fixture_bytes);
    EXPECT_TRUE(run());
    Screen before = console_screen();
    keys.press(key::escape);
    keys.paste("y\r");
    keys.press(key_for_char('n'));
    EXPECT_TRUE(run());
    EXPECT_EQ(keys.tones.size(), 1u);
    EXPECT_EQ(screen_differences(before, console_screen()), "");
}

struct RepaintCase {
    const char* name;
    std::vector<uint16_t> keys;  // Ctrl+L among them
    int col, row;
    const char* shown;  // proof that the keys after Ctrl+L counted
};

void PrintTo(const RepaintCase& c, std::ostream* out) {
    *out << c.name;
}

class CtrlL : public JournalTest, public ::testing::WithParamInterface<RepaintCase> {};

// Ctrl+L is no command's key: it repaints, and the wait goes on.
TEST_P(CtrlL, RepaintsWhereverAKeyIsAwaited) {
    const RepaintCase& c = GetParam();
    start(fixture_bytes);
    keys.repaints = 0;
    for (uint16_t code : c.keys) keys.press(code);
    EXPECT_TRUE(run());
    EXPECT_EQ(keys.repaints, 1);
    EXPECT_TRUE(keys.tones.empty());
    EXPECT_EQ(screen_text(c.col, c.row, static_cast<int>(strlen(c.shown))), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Places, CtrlL,
    ::testing::Values(
        RepaintCase{"key loop", {key::ctrl_l, key::right}, 10, 2, "000001"},
        RepaintCase{"field", {key::f5, key::ctrl_l, 0x0837}, percent_field, 12, "7"},
        RepaintCase{"byte field", {key::enter, key::ctrl_l, 0x2E63}, hex_field, 5, "c"},
        RepaintCase{"window", {key::f4, key::ctrl_l}, 14, 10, "Status"},
        RepaintCase{
            "settings window", {key::f2, key::ctrl_l, key::f3, key::enter}, 25, 10, "Decimal Search"}));

class CtrlLAtThePage : public JournalTest {
   protected:
    void change_file_from_outside() {
        FILE* file = fopen(target_path.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        fputs("XY", file);
        fclose(file);
    }
};

// At the main screen Ctrl+L shows the page as the file holds it now, the
// cursor where it was.
TEST_F(CtrlLAtThePage, ReadsThePageAgain) {
    start(fixture_bytes);
    keys.press(key::right);
    keys.press(key::right);
    EXPECT_TRUE(run());
    change_file_from_outside();
    keys.press(key::ctrl_l);
    EXPECT_TRUE(run());
    EXPECT_EQ(screen_text(12, 5, 8), "58 59 02");
    EXPECT_EQ(screen_text(63, 5, 3), "XY\xFA");
    EXPECT_EQ(console_screen().at(18, 5).attribute, 0x2F);
    EXPECT_EQ(console_screen().at(12, 5).attribute, 0x1F);
    EXPECT_EQ(session.view.cursor_offset, 2);
    EXPECT_EQ(console_screen().cursor_col, 79);
    EXPECT_EQ(console_screen().cursor_row, 25);
}

// With a window open nothing is drawn under it.
TEST_F(CtrlLAtThePage, LeavesThePageUnderAWindow) {
    start(fixture_bytes);
    change_file_from_outside();
    keys.press(key::f4);
    keys.press(key::ctrl_l);
    EXPECT_TRUE(run());
    EXPECT_EQ(screen_text(14, 10, 6), "Status");
    EXPECT_EQ(screen_text(12, 5, 8), "00 01 02");
}

}  // namespace
