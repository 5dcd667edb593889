// The values window: the bytes at the cursor read as numbers of each width
// in both orders and as a UTF-8 character, at the start, the middle and the
// end of a file, following the cursor while it is open.
#include <cstring>

#include "console/colours.h"
#include "console/keys.h"
#include "support/fixture.h"
#include "support/journal_session.h"

namespace {

// 600 bytes: the same run at 0 and at 400, and "AB" and a UTF-8 lead at the end.
std::vector<uint8_t> values_fixture() {
    // From 0 come 1 to 8, from 8 the bytes 0xFF down to 0xF8, at 16 a 32-bit 1.0 and at 20 a
    // 64-bit 1.0, both low byte first, and at 28 the two bytes of U+00E9. The cases below point at
    // these places through the copy at 400, as 408, 416, 420 and 428, so moving a byte here
    // changes their expected texts.
    const uint8_t run[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xFF, 0xFE, 0xFD,
                           0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, 0xC3, 0xA9, 0x00, 0x00};
    std::vector<uint8_t> bytes(600, 0);
    memcpy(bytes.data(), run, sizeof run);
    memcpy(bytes.data() + 400, run, sizeof run);
    // 0xC3 leads a two-byte character whose second byte would lie past the end of the file.
    bytes[597] = 'A', bytes[598] = 'B', bytes[599] = 0xC3;
    return bytes;
}

std::string trimmed(std::string text) {
    size_t first = text.find_first_not_of(' ');
    // Text that is all blanks must leave here, since substr would throw on a start of npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Blanks at either end dropped, and each run of them inside made one.
std::string squeezed(const std::string& text) {
    std::string result;
    // The text is trimmed first, so its first character is not a blank and the test stops there.
    // Only for that reason is back() not called on an empty result.
    for (char c : trimmed(text))
        if (c != ' ' || result.back() != ' ') result += c;
    return result;
}

struct Line {
    // Compared with the whole trimmed label in columns 4 to 14, so "Signed 8" does not match
    // "Unsigned 8".
    const char* label;
    const char* shown;  // "little | big", or one text across both columns
};

// Two columns right-aligned: "little | big"; or one text from the left
// column on, as a line that says what the file lacks.
std::string columns(const char* label) {
    // Finds the line by its label, so that the cases need not know the rows. The label has to
    // stand somewhere on rows 7 to 18.
    for (int row = 7; row <= 18; ++row) {
        if (trimmed(screen_text(4, row, 11)) != label) continue;
        // The left column is 21 cells wide from 16, and a right-aligned number of up to 20 digits
        // leaves its first cell blank. A character in that cell therefore means one text across
        // both columns, read as the 42 cells from 16 to 57.
        if (char_at(16, row) != ' ') return squeezed(screen_text(16, row, 42));
        return trimmed(screen_text(16, row, 21)) + " | " + squeezed(screen_text(38, row, 21));
    }
    // No expected text looks like this, so a missing line fails the comparison and the message
    // names its label.
    return "(no line " + std::string(label) + ")";
}

struct ValuesCase {
    const char* name;
    int32_t offset;
    // Only the lines listed are compared, so a case can keep to those it is about.
    std::vector<Line> lines;
    int glyph;  // the character shown at the end of the UTF-8 line; -1 none
};

void PrintTo(const ValuesCase& c, std::ostream* out) {
    *out << c.name;
}

class ValuesWindow : public SessionTest, public ::testing::WithParamInterface<ValuesCase> {
   protected:
    void SetUp() override { open(values_fixture()); }
    // F8 takes the offset in hexadecimal, so 408 is typed as 198 and Return. The keys are only
    // queued here and take effect at the caller's next run(). Eight digits, the Return and the
    // terminator fit in the buffer.
    void move_to_offset(int32_t offset) {
        keys.press(key::f8);
        char typed[16];
        snprintf(typed, sizeof typed, "%x\r", offset);
        keys.type(typed);
    }
};

}  // namespace

TEST_P(ValuesWindow, ShowsEveryWidthInBothOrders) {
    const ValuesCase& c = GetParam();
    // A fresh session already stands on offset 0.
    if (c.offset != 0) move_to_offset(c.offset);
    keys.press(key::f9);
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(4, 6, 6), "Values");
    EXPECT_EQ(trimmed(screen_text(16, 9, 43)), "Little-endian            Big-endian");
    for (const Line& line : c.lines) EXPECT_EQ(columns(line.label), line.shown) << line.label;
    if (c.glyph >= 0) {
        // Column 58 is one past the text that columns() reads, so the character needs a check of
        // its own.
        EXPECT_EQ(char_at(58, 18), c.glyph);
    }
    EXPECT_TRUE(keys.tones.empty());
}

// At 408 the bytes FF FE read as 0xFEFF, which is 65279 or -257, in the left column, and as
// 0xFFFE, which is 65534 or -2, in the right. At 597 the two bytes 0x41 and 0x42 still make 16961
// and 16706, but a 32-bit line needs four bytes and says that only three are left. U+00E9 is drawn
// as 0x82, its place in code page 437.
INSTANTIATE_TEST_SUITE_P(
    AtCursor, ValuesWindow,
    ::testing::Values(ValuesCase{"StartOfFile",
                                 0,
                                 {{"Binary", "00000001 | Octal 1"},
                                  {"Signed 8", "1 | Unsigned 8 1"},
                                  {"Signed 16", "513 | 258"},
                                  {"Unsigned 16", "513 | 258"},
                                  {"Signed 32", "67305985 | 16909060"},
                                  {"Unsigned 32", "67305985 | 16909060"},
                                  {"Signed 64", "578437695752307201 | 72623859790382856"},
                                  {"Unsigned 64", "578437695752307201 | 72623859790382856"},
                                  {"Float 32", "1.5399896e-36 | 2.3879393e-38"},
                                  {"UTF-8", "U+0001 1 byte"}},
                                 -1},
                      ValuesCase{"MiddleNegative",
                                 408,
                                 {{"Binary", "11111111 | Octal 377"},
                                  {"Signed 8", "-1 | Unsigned 8 255"},
                                  {"Signed 16", "-257 | -2"},
                                  {"Unsigned 16", "65279 | 65534"},
                                  {"Signed 32", "-50462977 | -66052"},
                                  {"Unsigned 32", "4244504319 | 4294901244"},
                                  {"Signed 64", "-506097522914230529 | -283686952306184"},
                                  {"Unsigned 64", "17940646550795321087 | 18446460386757245432"},
                                  {"UTF-8", "no character starts here"}},
                                 -1},
                      ValuesCase{"MiddleFloats", 416, {{"Float 32", "1 | 4.6006e-41"}}, -1},
                      ValuesCase{"MiddleDouble", 420, {{"Float 64", "1 | 3.03865e-319"}}, -1},
                      ValuesCase{"MiddleCharacter", 428, {{"UTF-8", "U+00E9 2 bytes"}}, 0x82},
                      ValuesCase{"ThreeBytesLeft",
                                 597,
                                 {{"Signed 16", "16961 | 16706"},
                                  {"Signed 32", "only 3 bytes are left in the file"},
                                  {"Unsigned 64", "only 3 bytes are left in the file"},
                                  {"Float 32", "only 3 bytes are left in the file"},
                                  {"UTF-8", "U+0041 1 byte"}},
                                 'A'},
                      ValuesCase{"LastByte",
                                 599,
                                 {{"Binary", "11000011 | Octal 303"},
                                  {"Signed 16", "only 1 byte is left in the file"},
                                  {"Float 64", "only 1 byte is left in the file"},
                                  {"UTF-8", "the file ends inside a 2-byte character"}},
                                 -1}),
    [](const ::testing::TestParamInfo<ValuesCase>& info) { return std::string(info.param.name); });

TEST_F(ValuesWindow, TheValuesFollowTheCursorAndEnterOrEscapeCloseIt) {
    keys.press(key::right);
    ASSERT_TRUE(run());
    Screen before = console_screen();
    // Enter must close the window without opening the edit field it opens on the main screen, so
    // every cell has to match the earlier screen.
    keys.press({key::f9, key::enter});
    ASSERT_TRUE(run());
    EXPECT_TRUE(same_cells(before, console_screen()));

    // Moves under the window, a page turn among them, end where they began.
    keys.press({key::f9, key::left, key::page_down, key::right, key::home, key::right, key::escape});
    ASSERT_TRUE(run());
    EXPECT_EQ(session.view.cursor_offset, 1);
    EXPECT_TRUE(same_cells(before, console_screen()));
    EXPECT_TRUE(keys.tones.empty());

    keys.press({key::f9, key_for_char('x')});  // closes it, and beeps as on the main screen
    ASSERT_TRUE(run());
    // The window itself adds no tone: the only one is for the x, which has no use on the main
    // screen.
    EXPECT_EQ(keys.tones.size(), 1u);
    EXPECT_TRUE(same_cells(before, console_screen()));

    keys.press({key::f9, key::left, key::page_down, key::right});  // onto 257, and the window waits
    ASSERT_TRUE(run());
    EXPECT_EQ(session.view.cursor_offset, 257);
    // Byte 257 lies in the zeros between the two runs, so a window still showing offset 1 would
    // read 00000010 instead.
    EXPECT_EQ(columns("Binary"), "00000000 | Octal 0");
    EXPECT_EQ(screen_text(4, 6, 6), "Values") << "the page turned under the window, which stays on top";
    EXPECT_EQ(screen_text(3, 5, 6), "000100");
    EXPECT_EQ(attr_at(64, 5), colour::cursor) << "the cursor shows in the Ascii pane beside the window";
}

// Any key but its own and the movement keys closes the window and does what
// it does on the main screen: none is swallowed.
TEST_F(ValuesWindow, AnyOtherKeyClosesItAndDoesItsWork) {
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        // Goes to the field that the key has opened. It is empty where the key opens none.
        const char* typed;
        // Where the cursor must be afterwards. Both typed numbers are followed by Return, which
        // closes the field.
        int32_t offset;
        int16_t pane;
        const char* title;  // the note on the title line
    } cases[] = {
        {"F8 lands the cursor", {key::f8}, "40\r", 0x40, 0, ""},
        {"F5 lands the cursor", {key::f5}, "50\r", 299, 0, ""},
        {"F1 switches the pane", {key::f1}, "", 0, 1, ""},
        {"the mark starts a selection", {key::ctrl_space, key::right}, "", 1, 0, "Selected 2 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop runs inside one test, so the fixture's own SetUp served only the first case.
        // Each case therefore ends the session, replaces it and opens the bytes again, in that
        // order, so that no offset, pane or selection carries over.
        TearDown();
        session = Session{};
        open(values_fixture());
        ASSERT_TRUE(run());
        keys.press(key::f9);
        ASSERT_TRUE(run());
        // Makes sure that the window is open before the keys under test arrive. Otherwise its
        // absence afterwards would prove nothing.
        ASSERT_EQ(screen_text(4, 6, 6), "Values");
        for (uint16_t code : c.keys) keys.press(code);
        keys.type(c.typed);
        ASSERT_TRUE(run());
        EXPECT_EQ(session.view.cursor_offset, c.offset);
        EXPECT_EQ(session.view.pane, c.pane);
        EXPECT_NE(screen_text(4, 6, 6), "Values");
        EXPECT_EQ(trimmed(screen_text(2, 1, 31)), c.title);
        // The remainder of 256 is taken before the division by 16. Offset 299 is 43 on its page,
        // so it is looked for on row 7 at column 45.
        EXPECT_EQ(attr_at(12 + 3 * (c.offset % 16), 5 + c.offset % 256 / 16), colour::cursor);
        EXPECT_TRUE(keys.tones.empty());
    }
}

namespace {

// The values window's rows and columns on screen: its corner is (2, 6).
constexpr int window_col = 2, window_row = 6;
// One row below the UTF-8 line, which is the last line of values. Notes are written over this part
// of the frame.
constexpr int bottom_edge = 19;

struct TypedCase {
    const char* name;
    int32_t offset;
    std::vector<uint16_t> picks;  // Tab and Shift+Tab
    // \r accepts the value and \x1B gives it up. It is empty where Ctrl+E itself is refused,
    // because no field is then open to take keys.
    const char* typed;            // after Ctrl+E
    // The bytes expected from the offset on. An empty list means that the file must not change at
    // all.
    std::vector<uint8_t> written;
    const char* note;  // on the bottom edge; "" none
};

void PrintTo(const TypedCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedValueInWindow : public JournalTest {
   protected:
    // The base fixture is set up first, because this override replaces its SetUp and start() needs
    // what that prepares.
    void SetUp() override {
        JournalTest::SetUp();
        start(values_fixture());
    }
};

class TypedValueCases : public TypedValueInWindow, public ::testing::WithParamInterface<TypedCase> {};

// Each order of a line is a stop of its own: one Tab picks Signed 8, two Unsigned 8, three and
// four Signed 16 in its two orders, and so on up to nine for Unsigned 32 with the low byte first.
// Adding a line or changing their order shifts the counts in the cases below.
std::vector<uint16_t> tabs(int count) {
    return std::vector<uint16_t>(static_cast<size_t>(count), key::tab);
}

}  // namespace

// A picked line takes a value, written at the cursor in that line's type and
// order, the cursor staying; what it cannot take is refused on the edge.
TEST_P(TypedValueCases, WritesTheLinesBytesOrRefuses) {
    const TypedCase& c = GetParam();
    if (c.offset != 0) {
        keys.press(key::f8);
        char typed[16];
        snprintf(typed, sizeof typed, "%x\r", c.offset);
        keys.type(typed);
    }
    // The F8 keys are only queued at this point, and they would not change the file in any case,
    // so this is the file before the value is written.
    std::vector<uint8_t> before = file_bytes();
    keys.press(key::f9);
    for (uint16_t code : c.picks) keys.press(code);
    keys.press(key::ctrl_e);
    keys.type(c.typed);
    ASSERT_TRUE(run());
    std::vector<uint8_t> expected = before;
    // Only the bytes of the value are laid over the old contents, so the comparison also catches a
    // write that is too long or lands elsewhere.
    for (size_t i = 0; i < c.written.size(); ++i) expected[c.offset + i] = c.written[i];
    EXPECT_EQ(file_bytes(), expected);
    EXPECT_EQ(session.view.cursor_offset, c.offset);
    EXPECT_EQ(screen_text(4, 6, 6), "Values") << "the window stays open";
    std::string edge = screen_text(window_col + 2, bottom_edge, 36);
    if (*c.note) {
        // The note ends where the frame's 0xCD cells begin again. If the note filled all 36 cells,
        // find would give npos and the whole text would be compared.
        EXPECT_EQ(trimmed(edge.substr(0, edge.find('\xCD'))), c.note);
        EXPECT_EQ(attr_at(window_col + 3, bottom_edge), colour::alert_text);
    } else {
        // With no note expected, each of the 36 cells must be frame. This also proves that a
        // refusal's note is cleared once a later value is taken.
        EXPECT_EQ(edge.find_first_not_of('\xCD'), std::string::npos) << edge;
    }
}

// 123456 is 0x0001E240, so low byte first it is written as 40 E2 01 00, and 1.5 as a 32-bit float
// is 0x3FC00000. 200 is above the 127 that Signed 8 can hold. 70000 is too large for Unsigned 16,
// but the field stays open and takes the 7 typed after it. A number line without enough bytes is
// refused as soon as Ctrl+E is pressed, while a character's length is known only from the value,
// so U+20AC is typed first and then refused for needing three bytes.
INSTANTIATE_TEST_SUITE_P(
    Lines, TypedValueCases,
    ::testing::Values(
        TypedCase{"Unsigned32LittleEndian", 0, tabs(9), "123456\r", {0x40, 0xE2, 0x01, 0x00}, ""},
        TypedCase{"Signed16BigEndian", 0, tabs(4), "-2\r", {0xFF, 0xFE}, ""},
        TypedCase{"Float32BigEndian", 16, tabs(16), "1.5\r", {0x3F, 0xC0, 0x00, 0x00}, ""},
        TypedCase{"Hexadecimal64", 8, tabs(13), "0x0102030405060708\r", {8, 7, 6, 5, 4, 3, 2, 1}, ""},
        TypedCase{"CharacterByShiftTab", 0, {key::shift_tab}, "U+20AC\r", {0xE2, 0x82, 0xAC}, ""},
        TypedCase{"RoundFromTheLast", 0, {key::shift_tab, key::tab}, "-1\r", {0xFF}, ""},
        TypedCase{"OutOfRange", 0, tabs(1), "200\r", {}, "Out of range for Signed 8"},
        TypedCase{"NotANumber", 0, tabs(3), "12a\r", {}, "Not a number for Signed 16"},
        TypedCase{"RefusedThenTakenAgain",
                  0,
                  tabs(5),
                  "70000\r"
                  "7\r",
                  {0x07, 0x00},
                  ""},
        TypedCase{"EscapeWritesNothing", 0, tabs(2), "7\x1B", {}, ""},
        TypedCase{"TooFewBytesForTheLine", 597, tabs(9), "", {}, "Too few bytes left for this line"},
        TypedCase{
            "CharacterPastTheEnd", 599, {key::shift_tab}, "U+20AC\r", {}, "Only 1 byte left in the file"},
        TypedCase{"NoLinePicked", 0, {}, "", {}, "Tab picks a line first"}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

TEST_F(TypedValueInWindow, TheMarkerShowsOnlyOnceALineIsPickedAndOneUndoTakesTheValueBack) {
    keys.press(key::f9);
    ASSERT_TRUE(run());
    // Kept from the first opening, with nothing picked and the old values showing, to compare with
    // the last opening.
    Screen opened = console_screen();
    // Unsigned 32, little-endian: its value's column begins at 16 on row 13.
    for (uint16_t code : tabs(9)) keys.press(code);
    ASSERT_TRUE(run());
    EXPECT_EQ(char_at(15, 13), 0x10);
    EXPECT_EQ(attr_at(15, 13), colour::window_mark);
    // Eight other stops were passed on the way to this one, so a marker that was not wiped would
    // still be standing on a row above.
    EXPECT_EQ(char_at(15, 12), ' ') << "one marker";
    keys.press(key::ctrl_e);
    // The largest value the line takes. It is 0xFFFFFFFF, so all four bytes, 1 to 4 before, really
    // change and the undo has each of them to restore.
    keys.type("4294967295\r");
    ASSERT_TRUE(run());
    EXPECT_EQ(trimmed(screen_text(16, 13, 21)), "4294967295");
    EXPECT_EQ(char_at(15, 13), 0x10) << "the line stays picked";
    // Escape closes the window first, so that Ctrl+U is given on the main screen. It is pressed
    // only once for the whole value.
    keys.press({key::escape, key::ctrl_u});
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), values_fixture()) << "one step takes all four bytes back";
    keys.press(key::f9);
    ASSERT_TRUE(run());
    // Equal cells also mean that the values are the old ones again and that no marker or note is
    // left from the first time.
    EXPECT_TRUE(same_cells(opened, console_screen())) << "opened again, nothing is picked";
}
