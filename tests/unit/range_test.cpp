// A range of bytes: the mark and the selection it makes, copying, filling
// and pasting, as the panes, the title line, the file and the journal show.
#include <algorithm>

#include "console/colours.h"
#include "console/keys.h"
#include "support/journal_session.h"

namespace {

// The index counts cells within the page shown, not offsets in the file: cell 17 is at column 15,
// row 6. Only the first digit's colour is read.
uint8_t hex_attr(int index) {
    return attr_at(12 + 3 * (index % 16), 5 + index / 16);
}
uint8_t char_attr(int index) {
    return attr_at(63 + index % 16, 5 + index / 16);
}

// Every cell of the page shown, in both panes: the cursor's, the
// selection's from first to last, the page's elsewhere.
void expect_page_colours(int count, int first, int last, int cursor) {
    // The cursor's colour wins over the selection's. To expect no selection, callers pass first 1
    // and last 0, a range no cell can lie in.
    for (int i = 0; i < count; ++i) {
        uint8_t wanted = i == cursor               ? colour::cursor
                         : i >= first && i <= last ? colour::selection
                                                   : colour::page;
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(hex_attr(i), wanted) << "hexadecimal cell " << i;
        ASSERT_EQ(char_attr(i), wanted) << "character cell " << i;
    }
}

std::string title_note() {
    std::string text = screen_text(2, 1, 31);
    // On a blank title find_last_not_of gives npos, and npos + 1 wraps to 0, so the note comes out
    // as an empty string.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

class Range : public JournalTest {
   protected:
    // Only queues the keys; nothing moves until the next run.
    void press_times(uint16_t code, int times) {
        for (int i = 0; i < times; ++i) keys.press(code);
    }
    // Sets the mark on from and moves the cursor to to with the movement
    // keys, then runs.
    void select(int32_t from, int32_t to) {
        cursor_to(from);
        keys.press(key::ctrl_space);
        int32_t at = from;
        // Rows first, then single bytes; the loops for the other direction find nothing to do.
        // From 300 to 250 this is three times up, to 252, then twice left.
        for (; at + 16 <= to; at += 16) keys.press(key::down);
        for (; at - 16 >= to; at -= 16) keys.press(key::up);
        for (; at < to; ++at) keys.press(key::right);
        for (; at > to; --at) keys.press(key::left);
        ASSERT_TRUE(run());
        // The counts in the tests rest on this offset, so a key that moved differently is caught
        // here first.
        ASSERT_EQ(session.view.cursor_offset, to);
    }
};

}  // namespace

TEST_F(Range, ASelectionGrowsAndShrinksWithTheCursorAcrossPages) {
    start(counting_bytes(700));
    cursor_to(250);
    keys.press(key::ctrl_space);
    press_times(key::right, 10);
    ASSERT_TRUE(run());
    // Both ends count: 250 to 260 is 11 bytes, the cursor's own included.
    EXPECT_EQ(title_note(), "Selected 11 bytes");
    expect_page_colours(256, 0, 3, 4);  // page 1: 256 to 259, the cursor on 260

    // One page is 256 bytes, so the cursor goes from 260 to 4 and the selection now runs backward
    // from the mark.
    keys.press(key::page_up);  // back over the mark: 4 to 250
    ASSERT_TRUE(run());
    EXPECT_EQ(title_note(), "Selected 247 bytes");
    expect_page_colours(256, 5, 250, 4);

    keys.press(key::down);  // within the page: the cells passed over leave the selection
    ASSERT_TRUE(run());
    // The cursor is on 20, and 20 to 250 is 231 bytes; cells 4 to 19 must have gone back to the
    // page's colour.
    EXPECT_EQ(title_note(), "Selected 231 bytes");
    expect_page_colours(256, 21, 250, 20);

    press_times(key::up, 1);
    press_times(key::left, 2);  // 2 to 250
    ASSERT_TRUE(run());
    expect_page_colours(256, 3, 250, 2);

    keys.press(key::ctrl_6);  // the other mark key ends it too
    ASSERT_TRUE(run());
    EXPECT_FALSE(session.view.selection.active);
    EXPECT_EQ(title_note(), "");
    expect_page_colours(256, 1, 0, 2);
    EXPECT_TRUE(keys.tones.empty());
}

TEST_F(Range, TheJumpsTheSearchAndTheGoTosExtendIt) {
    std::vector<uint8_t> bytes(700, 0);
    // The only byte that is not zero, so the search can stop nowhere else.
    bytes[600] = 0xAB;
    start(bytes);
    cursor_to(300);
    keys.press(key::ctrl_space);
    keys.press(key::end);
    ASSERT_TRUE(run());
    // From 300 to the last offset, 699. The last page starts at 512 and has 188 cells, so the
    // cursor is in cell 187.
    EXPECT_EQ(title_note(), "Selected 400 bytes");
    expect_page_colours(700 - 512, 0, 186, 187);

    keys.press(key::home);
    ASSERT_TRUE(run());
    // The mark on 300 is now beyond the page shown: 0 to 300 is 301 bytes, of which the page
    // colours 1 to 255.
    EXPECT_EQ(title_note(), "Selected 301 bytes");
    expect_page_colours(256, 1, 255, 0);

    keys.press({key::f2, key::enter});  // from the cursor on, in hexadecimal
    // The first Enter starts the search, the second closes its result.
    keys.type("ab\r\r");
    ASSERT_TRUE(run());
    ASSERT_EQ(session.view.cursor_offset, 600);
    // 300 to 600 happens to give the same count as 0 to 300, so the offset and the colours are
    // what tell the two apart.
    EXPECT_EQ(title_note(), "Selected 301 bytes");
    expect_page_colours(700 - 512, 0, 87, 88);  // 512 to 599, then the cursor

    keys.press(key::f8);
    // The go-to reads hexadecimal: 120 is 288, which is cell 32 of the page starting at 256.
    keys.type("120\r");  // within the page of the mark: 288 to 300
    ASSERT_TRUE(run());
    EXPECT_EQ(title_note(), "Selected 13 bytes");
    expect_page_colours(256, 33, 44, 32);

    keys.press(key::f5);
    keys.type("0\r");
    ASSERT_TRUE(run());
    EXPECT_EQ(title_note(), "Selected 301 bytes");
}

TEST_F(Range, EscapeEndsTheSelectionBeforeItAsksToQuit) {
    start(counting_bytes(100));
    cursor_to(5);
    keys.press({key::ctrl_space, key::right, key::escape});
    // The run returning true shows that this ESC did not reach the question about quitting.
    ASSERT_TRUE(run());
    EXPECT_FALSE(session.view.selection.active);
    expect_page_colours(100, 1, 0, 6);
    keys.press(key::escape);
    keys.type("y");
    // run returns false once the session has been quit.
    EXPECT_FALSE(run()) << "a second ESC asks to quit, as it always did";
}

TEST_F(Range, ACopyKeepsTheBytesAndHandsThemToTheClipboard) {
    start(counting_bytes(700));
    select(250, 262);
    keys.press(key::ctrl_k);
    ASSERT_TRUE(run());
    std::vector<uint8_t> all = counting_bytes(700);
    // The end of the range is exclusive, so 263 takes in offset 262, the cursor's.
    std::vector<uint8_t> expected(all.begin() + 250, all.begin() + 263);
    EXPECT_EQ(spill_bytes(session.copied.bytes), expected);
    ASSERT_EQ(keys.clipboard.size(), 1u);
    // The values wrap after ff: 250 to 255 give fa to ff, and 256 to 262 give 00 to 06.
    EXPECT_EQ(keys.clipboard[0], "fafbfcfdfeff00010203040506");
    EXPECT_FALSE(session.view.selection.active) << "a copy ends the selection";
    EXPECT_EQ(title_note(), "Copied 13 bytes");
    expect_page_colours(256, 1, 0, 6);

    keys.press(key::ctrl_k);  // nothing selected
    ASSERT_TRUE(run());
    EXPECT_EQ(keys.tones.size(), 1u);
    // A refused copy must not empty or replace the one already held.
    EXPECT_EQ(spill_bytes(session.copied.bytes), expected);
}

TEST_F(Range, ACopyTooLongForTheClipboardIsStillKept) {
    start(counting_bytes(40000));
    cursor_to(0);
    keys.press({key::ctrl_space, key::end, key::ctrl_k});
    ASSERT_TRUE(run());
    // The kept copy and the clipboard are separate: 40000 bytes would be 80000 hexadecimal digits,
    // and none of them are handed over, yet the copy can still be pasted inside the session.
    EXPECT_EQ(session.copied.size(), 40000);
    EXPECT_TRUE(keys.clipboard.empty());
    EXPECT_EQ(title_note(), "Copied 40000 bytes");
}

TEST_F(Range, APasteWritesTheCopyFromTheCursorAcrossPages) {
    std::vector<uint8_t> original = counting_bytes(700);
    start(original);
    select(10, 29);
    keys.press(key::ctrl_k);
    ASSERT_TRUE(run());
    // Twenty bytes from 250 reach 269, so the paste crosses from the page ending at 255 into the
    // next.
    cursor_to(250);
    keys.press(key::ctrl_y);
    ASSERT_TRUE(run());
    std::vector<uint8_t> expected = original;
    for (int i = 0; i < 20; ++i) expected[250 + i] = original[10 + i];
    EXPECT_EQ(file_bytes(), expected);
    EXPECT_EQ(journal_bytes().size(), 20u * 5);
    std::vector<uint8_t> played = file_bytes();
    // Playing the journal back over the changed file must give the original, which proves that the
    // records hold the old bytes and not only that there are enough of them.
    play_back(played, journal_bytes());
    EXPECT_EQ(played, original);
    EXPECT_EQ(session.view.cursor_offset, 270) << "the cursor lands after the last byte written";
    EXPECT_EQ(screen_text(12, 5, 2), "10");  // page 1 drawn again: 256 holds 10 + 6
    EXPECT_EQ(session.undo.records.size(), 1u) << "one undo step for the whole paste";
    EXPECT_TRUE(keys.tones.empty());
}

TEST_F(Range, APastePastTheEndOrWithNothingCopiedBeepsAndWritesNothing) {
    std::vector<uint8_t> original = counting_bytes(300);
    start(original);
    keys.press(key::ctrl_y);  // nothing copied yet
    ASSERT_TRUE(run());
    EXPECT_EQ(keys.tones.size(), 1u);
    select(0, 9);
    keys.press(key::ctrl_k);
    ASSERT_TRUE(run());
    cursor_to(291);  // ten bytes from 291 reach 300, one past the end
    keys.press(key::ctrl_y);
    ASSERT_TRUE(run());
    // The beeps add up over the whole test: one for the paste with nothing copied, one for the
    // paste that does not fit.
    EXPECT_EQ(keys.tones.size(), 2u);
    EXPECT_EQ(file_bytes(), original);
    EXPECT_TRUE(journal_bytes().empty());
    cursor_to(290);  // the last ten bytes: taken, and the cursor stays on the last
    keys.press(key::ctrl_y);
    ASSERT_TRUE(run());
    EXPECT_EQ(keys.tones.size(), 2u);
    std::vector<uint8_t> after = file_bytes();
    EXPECT_EQ(std::vector<uint8_t>(after.begin() + 290, after.end()),
              std::vector<uint8_t>(original.begin(), original.begin() + 10));
    // The offset after the last byte written would be 300, which is outside the file.
    EXPECT_EQ(session.view.cursor_offset, 299);
}

// A fill typed in one pane: pane 0 takes hexadecimal digits, pane 1 characters. The pattern is
// what the typed text must turn into, before it is repeated.
struct FillCase {
    const char* name;
    int pane;
    const char* typed;  // into the fill window, Enter included
    std::vector<uint8_t> pattern;
};

void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class Fill : public Range, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fill, WritesThePatternRepeatedOverTheWholeSelection) {
    const FillCase& c = GetParam();
    std::vector<uint8_t> original = counting_bytes(600);
    start(original);
    if (c.pane == 1) keys.press(key::f1);
    select(300, 250);  // backward: the mark after the cursor
    keys.press(key::ctrl_f);
    keys.type(c.typed);
    ASSERT_TRUE(run());
    std::vector<uint8_t> expected = original;
    // The pattern starts at the lower end, 250, though the mark is on 300. With AB 0C, even i
    // gives AB, so 250 and 300 both get AB; the last repeat may be cut short.
    for (int i = 0; i <= 50; ++i) expected[250 + i] = c.pattern[i % c.pattern.size()];
    EXPECT_EQ(file_bytes(), expected);
    // OneByte covers this: offset 256 already holds 00 and is written with 00, and still gets its
    // record.
    EXPECT_EQ(journal_bytes().size(), 51u * 5) << "a record for every byte, the same or not";
    std::vector<uint8_t> played = file_bytes();
    play_back(played, journal_bytes());
    EXPECT_EQ(played, original);
    EXPECT_EQ(session.undo.records.size(), 1u);
    EXPECT_FALSE(session.view.selection.active);
    EXPECT_EQ(session.view.cursor_offset, 250);
    char shown[3];
    // Offset 255 is the last cell of the first page, the far corner from the top left, at column
    // 57 and row 20.
    snprintf(shown, sizeof shown, "%02x", expected[255]);
    EXPECT_EQ(screen_text(12 + 3 * 15, 5 + 15, 2), shown) << "the page shows the bytes written";
    EXPECT_TRUE(keys.tones.empty());
}

// With an odd number of digits the last one makes a byte of its own: abc is AB 0C, not 0A BC. The
// blank in "Ab " belongs to the pattern and is not trimmed.
INSTANTIATE_TEST_SUITE_P(Patterns, Fill,
                         ::testing::Values(FillCase{"OneByte", 0, "0\r", {0x00}},
                                           FillCase{"HexPattern", 0, "DEADbeef\r", {0xDE, 0xAD, 0xBE, 0xEF}},
                                           FillCase{"OddDigits", 0, "abc\r", {0xAB, 0x0C}},
                                           FillCase{"SixteenBytes",
                                                    0,
                                                    "000102030405060708090a0b0c0d0e0f\r",
                                                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
                                           FillCase{"Text", 1, "Ab \r", {'A', 'b', ' '}}),
                         [](const ::testing::TestParamInfo<FillCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Range, TheFillWindowTakesNoMoreThanSixteenBytesAndEscapeWritesNothing) {
    std::vector<uint8_t> original = counting_bytes(100);
    start(original);
    select(0, 3);
    Screen before = console_screen();
    keys.press(key::ctrl_f);
    // The ESC comes after two whole bytes were typed, so leaving the window must discard them.
    keys.type("0102\x1b");
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), original);
    EXPECT_TRUE(journal_bytes().empty());
    EXPECT_TRUE(session.view.selection.active) << "ESC in the window leaves the selection as it was";
    EXPECT_TRUE(same_cells(before, console_screen()));
    // The refused Enter keeps the window open, so the digits queued next still go into its field.
    keys.press({key::ctrl_f, key::enter});           // an empty field only beeps
    keys.type("000102030405060708090a0b0c0d0e0f1");  // a 33rd digit beeps too
    ASSERT_TRUE(run());
    // No Enter followed the digits, so the window is still on the screen when the keys run out.
    EXPECT_EQ(screen_text(8, 10, 8), "Hex Fill");
    EXPECT_EQ(screen_text(64, 12, 1), "4");
    EXPECT_EQ(keys.tones.size(), 2u);
}

TEST_F(Range, UnderReadOnlyFillAndPasteBeepAndMarkAndCopyWork) {
    std::vector<uint8_t> original = counting_bytes(100);
    start(original);
    // Set on the open document after the start, so the refusals come from this flag and not from
    // opening the file.
    session.document.read_only = true;
    select(0, 3);
    keys.press(key::ctrl_f);
    ASSERT_TRUE(run());
    EXPECT_EQ(keys.tones.size(), 1u);
    // This copy works only if the refused fill left no window to take the key and kept the
    // selection.
    keys.press(key::ctrl_k);
    ASSERT_TRUE(run());
    EXPECT_EQ(session.copied.size(), 4);
    keys.press(key::ctrl_y);
    ASSERT_TRUE(run());
    EXPECT_EQ(keys.tones.size(), 2u);
    EXPECT_EQ(file_bytes(), original);
    EXPECT_TRUE(journal_bytes().empty());
}

TEST_F(Range, OneUndoStepTakesAWholeFillOrPasteBack) {
    std::vector<uint8_t> original = counting_bytes(600);
    start(original);
    // 301 bytes filled, 100 to 400; the paste that follows at 500 lies outside them, so each step
    // can be told from the other.
    select(100, 400);
    keys.press(key::ctrl_f);
    keys.type("55\r");
    ASSERT_TRUE(run());
    std::vector<uint8_t> filled = file_bytes();
    ASSERT_NE(filled, original);
    select(0, 9);
    keys.press(key::ctrl_k);
    ASSERT_TRUE(run());
    cursor_to(500);
    keys.press(key::ctrl_y);
    ASSERT_TRUE(run());
    // Offset 500 held 244 before, so the 0 proves that the paste was written before it is undone.
    ASSERT_EQ(file_bytes()[500], 0);

    keys.press(key::ctrl_u);
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), filled) << "the paste went back whole";
    // The paste's ten records are gone from the journal again, and the fill's 301 remain.
    EXPECT_EQ(journal_bytes().size(), 301u * 5);
    keys.press(key::ctrl_u);
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), original) << "the fill went back whole";
    EXPECT_TRUE(journal_bytes().empty());
    keys.press(key::ctrl_r);
    ASSERT_TRUE(run());
    // One redo brings back one step, the fill; the paste undone before it stays undone.
    EXPECT_EQ(file_bytes(), filled);
    EXPECT_TRUE(keys.tones.empty());
}

TEST_F(Range, ASelectionPastSixteenMebibytesIsCopiedAndFilledWhole) {
    // One byte more than 16 MiB, 16777217, so a copy or fill that stopped at that size would come
    // out short.
    constexpr int64_t size = 16 * 1024 * 1024 + 1;
    start(std::vector<uint8_t>(size, 0x11));
    keys.press({key::ctrl_space, key::end, key::ctrl_k});
    // The copy ended the first selection with the cursor on the last byte, so this one is made
    // backward, from the end to offset 0.
    keys.press({key::ctrl_space, key::home, key::ctrl_f});
    keys.type("ab\r");
    ASSERT_TRUE(run());
    // The message is evaluated only when the check fails, that is, when there is an error to
    // index.
    EXPECT_TRUE(errors().empty()) << errors()[0];
    EXPECT_EQ(session.copied.size(), size);
    std::vector<uint8_t> file = file_bytes();
    EXPECT_EQ(std::count(file.begin(), file.end(), 0xAB), size);
    EXPECT_EQ(journal_bytes().size(), size_t{size} * 5);
    // One undo step, whose entry is the number of bytes it covers.
    EXPECT_EQ(session.undo.records, (std::vector<int64_t>{size}));
    EXPECT_FALSE(session.view.selection.active);
}

// A notice tells what the last keys did: the first key that does something
// else ends it, one refused leaves it, and moving on with a selection shows
// its count again.
TEST_F(Range, ANoticeEndsAtTheFirstKeyThatDoesSomethingElse) {
    // The keys are pressed first and typed follows them, so a case can open a window and then fill
    // it in. The note is what the title shows at the end; empty means that the notice is gone.
    struct Case {
        const char* name;
        bool copy;  // else the selection of 250 to 262 stays
        std::vector<uint16_t> keys;
        const char* typed;
        const char* note;
    } cases[] = {
        {"a move after a copy", true, {key::right}, "", ""},
        {"a paste after a copy", true, {key::ctrl_y}, "", ""},
        {"a go-to after a copy", true, {key::f8}, "10\r", ""},
        {"a refused key after a copy", true, {key::f10}, "", "Copied 13 bytes"},
        {"the pane switched while selecting", false, {key::f1}, "", ""},
        {"the status box while selecting", false, {key::f4}, "\r", ""},
        {"the values window while selecting", false, {key::f9}, "", ""},
        {"the status box, then a move", false, {key::f4, key::enter, key::right}, "", "Selected 14 bytes"},
        {"a fill left while selecting", false, {key::ctrl_f}, "\x1b", "Selected 13 bytes"},
        {"a go-to while selecting", false, {key::f8}, "fe\r", "Selected 5 bytes"},
        {"the pane switched, then a move", false, {key::f1, key::right}, "", "Selected 14 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh file and session. The test framework has already called SetUp
        // once and will call TearDown after the body, so tearing down first keeps the two in
        // pairs.
        TearDown();
        session = Session{};
        SetUp();
        start(counting_bytes(700));
        select(250, 262);
        if (c.copy) keys.press(key::ctrl_k);
        ASSERT_TRUE(run());
        ASSERT_EQ(title_note(), c.copy ? "Copied 13 bytes" : "Selected 13 bytes");
        // The selection starts as 250 to 262. One step right makes it 14 bytes, and the go-to of
        // fe, offset 254, shrinks it to 5.
        for (uint16_t code : c.keys) keys.press(code);
        keys.type(c.typed);
        ASSERT_TRUE(run());
        EXPECT_EQ(title_note(), c.note);
        // A notice that has gone says nothing about the selection: the pane switch clears the
        // title, yet the bytes remain selected.
        EXPECT_EQ(session.view.selection.active, !c.copy) << "the selection itself stays";
    }
}
