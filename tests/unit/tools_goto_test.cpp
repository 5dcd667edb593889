// Go to percentage and go to offset: the fields, their refusals, and where
// the jumps land.
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "support/fixture.h"
#include "support/view_checks.h"

namespace {

// Each run() starts at the loop head, so a test presses every key of its
// session before one run(), or ends it with the window open.
class GotoPercent : public SessionTest {
   protected:
    // No two pages alike, so a page left unredrawn shows.
    void reopen(int size) {
        // The fixture's teardown runs before the session is replaced, and open() comes last, once
        // the new bytes are ready. This lets one test go through many cases, each starting from a
        // fresh Session.
        TearDown();
        session = Session{};
        bytes.resize(size);
        // The cast keeps the low byte, so position k of page p holds k + 7p modulo 256: page 0
        // starts with 00, page 1 with 07, page 2 with 0e. The pattern comes round after 256 pages.
        // In the 16 MiB cases below the jumps land on pages that are 255 or 112 modulo 256, so
        // none shows the same bytes as page 0.
        for (int i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i + i / 256 * 7);
        open(bytes);
    }
    // The hexadecimal pane shows the bytes of the page that holds the cursor.
    bool shows_page_of_cursor() {
        int start = session.view.page_start;
        // The second condition stops at the end of the file on a short last page: with 1,000
        // bytes, page 3 starts at 768 and has 232 bytes to compare.
        for (int i = 0; i < 256 && start + i < static_cast<int>(bytes.size()); ++i) {
            char hex[3];
            snprintf(hex, sizeof hex, "%02x", bytes[start + i]);
            // Sixteen bytes to a row, three columns to a byte, the first at column 12, row 5. Byte
            // 243 of a page is therefore read at column 12 + 3 * 3 = 21, row 5 + 15 = 20.
            if (screen_text(12 + 3 * (i % 16), 5 + i / 16, 2) != hex) return false;
        }
        return true;
    }
    bool window_open() { return screen_text(33, 10, 7) == "Goto n%"; }
    bool offset_window_open() { return screen_text(30, 10, 11) == "Goto offset"; }

    std::vector<uint8_t> bytes;
};

// The cursor's offset on row 2 is shown in lower case, the page address on row 5 in upper case,
// hence two helpers. Six digits are enough for the largest file here, whose last offset is ffffff.
std::string hex6(long value) {
    char text[16];
    snprintf(text, sizeof text, "%06lx", value);
    return text;
}

std::string hex6_upper(long value) {
    char text[16];
    snprintf(text, sizeof text, "%06lX", value);
    return text;
}

}  // namespace

// The expected offsets are size * percent / 100 rounded down, less one, and never below 0. So 7 of
// 1,000 gives 70 - 1 = 69, 99 of 16 MiB gives 16609443 - 1, and 99 of two bytes gives 1 - 1 = 0.
TEST_F(GotoPercent, LandsOnThatFractionOfTheFile) {
    struct Case {
        const char* name;
        int size;
        std::vector<uint16_t> moves;
        const char* typed;
        int32_t offset;
        // 1 where the jump goes to another page, 0 where it stays on the page already shown.
        int16_t page_redrawn;
    } cases[] = {
        {"0 from the last page", 1000, {key::end}, "0\r", 0, 1},
        {"100 is the last byte", 1000, {}, "100\r", 999, 1},
        {"50 of 1,000 bytes: page 1, row 15, column 3", 1000, {}, "50\r", 499, 1},
        {"1 of 51,200 bytes: the last of page 1", 51200, {}, "1\r", 511, 1},
        {"50 of 16 MiB", 16777216, {}, "50\r", 8388607, 1},
        {"99 of 16 MiB", 16777216, {}, "99\r", 16609442, 1},
        {"100 of 16 MiB is the last byte", 16777216, {}, "100\r", 16777215, 1},
        {"leading zeros: 007 is 7", 1000, {key::right}, "007\r", 69, 0},
        {"one byte, 99", 1, {}, "99\r", 0, 0},
        {"one byte, 100", 1, {}, "100\r", 0, 0},
        {"two bytes, 99", 2, {key::end}, "99\r", 0, 0},
        {"two bytes, 100", 2, {}, "100\r", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen(c.size);
        for (uint16_t move : c.moves) keys.press(move);
        // The moves get a run of their own, so that old holds the view just before the jump. The
        // prev_ fields are checked against it below.
        run();
        ViewState old = session.view;
        keys.press(key::f5);
        keys.type(c.typed);
        run();
        const ViewState& view = session.view;
        EXPECT_EQ(view.cursor_offset, c.offset);
        EXPECT_EQ(view.page_start / 256, c.offset / 256);
        EXPECT_EQ(view.line_number, c.offset / 16);
        EXPECT_EQ(view.cursor_row, c.offset % 256 / 16);
        EXPECT_EQ(view.cursor_col, c.offset % 16);
        EXPECT_EQ(view.page_redrawn, c.page_redrawn);
        EXPECT_EQ(view.prev_offset, old.cursor_offset);
        EXPECT_EQ(view.prev_row, old.cursor_row);
        EXPECT_EQ(view.prev_col, old.cursor_col);
        EXPECT_FALSE(window_open());
        EXPECT_EQ(screen_text(10, 2, 6), hex6(c.offset));
        EXPECT_EQ(screen_text(3, 5, 6), hex6_upper(view.page_start));
        EXPECT_TRUE(shows_page_of_cursor());
        EXPECT_EQ(attr_at(12 + 3 * view.cursor_col, 5 + view.cursor_row), colour::cursor);
        EXPECT_TRUE(keys.tones.empty());
    }
}

TEST_F(GotoPercent, WindowAndField) {
    open(counting_bytes(1000));
    keys.press(key::f5);
    keys.type("42");
    // No Enter was typed, so the run ends with the window open and its cells can be read.
    run();
    EXPECT_EQ(char_at(31, 10), 0xC9);
    EXPECT_EQ(screen_text(41, 16, 8), "ESC quit");
    EXPECT_EQ(screen_text(35, 12, 7), "Percent");
    EXPECT_EQ(attr_at(35, 12), colour::window);
    EXPECT_EQ(screen_text(43, 12, 4), "42  ");
    // The field is four cells wide for three digits, which leaves a cell for the cursor after the
    // third. With two digits typed the cursor stands at 43 + 2 = 45.
    for (int col = 43; col <= 46; ++col) EXPECT_EQ(attr_at(col, 12), colour::field);
    EXPECT_EQ(console_screen().cursor_col, 45);
    EXPECT_EQ(console_screen().cursor_row, 12);
}

TEST_F(GotoPercent, AboveHundredIsRefusedTheMessageStaysAndTheFieldStartsAgain) {
    open(counting_bytes(1000));
    keys.press(key::f5);
    // The 5 comes after the refusal. It must stand alone in the field, not follow 999, while the
    // message is still on screen.
    keys.type("999\r5");
    run();
    EXPECT_EQ(keys.tones.size(), 1u);
    EXPECT_EQ(screen_text(34, 14, 14), "Value too big!");
    EXPECT_EQ(attr_at(34, 14), colour::window);
    EXPECT_EQ(screen_text(43, 12, 4), "5   ");
    EXPECT_EQ(attr_at(46, 12), colour::field);
    EXPECT_EQ(session.view.cursor_offset, 0);

    reopen(1000);
    keys.press(key::f5);
    // 101 is the smallest value refused. The 50 that follows is taken in the same window, which
    // then closes and takes the message with it.
    keys.type("101\r50\r");
    run();
    EXPECT_EQ(session.view.cursor_offset, 499);
    EXPECT_FALSE(window_open());
    EXPECT_NE(screen_text(34, 14, 14), "Value too big!");
}

TEST_F(GotoPercent, ThreeDigitsAtMostAndBackspaceTakesTheLast) {
    open(counting_bytes(1000));
    // A fourth digit kept would make this 125, too big; ignored, it is 15.
    keys.press(key::f5);
    // The 4 beeps and is dropped, the two Backspaces leave 1, and the 5 makes 15: 150 - 1 = 149.
    keys.type("1234\b\b5\r");
    run();
    EXPECT_EQ(keys.tones.size(), 1u);
    EXPECT_EQ(session.view.cursor_offset, 149);
}

TEST_F(GotoPercent, EmptyFieldOtherKeysBeepAndTheWindowStays) {
    open(counting_bytes(1000));
    keys.press(key::f5);
    // Five keys, five beeps: Backspace and Enter on the empty field, the letter a, then F1 and
    // Enter again. Enter on an empty field is refused here, whereas in the offset window it closes
    // the window.
    keys.type("\b\ra");
    keys.press({key::f1, key::enter});
    run();
    EXPECT_EQ(keys.tones.size(), 5u);
    EXPECT_TRUE(window_open());
    EXPECT_EQ(screen_text(43, 12, 4), "    ");
    EXPECT_EQ(session.view.cursor_offset, 0);
}

TEST_F(GotoPercent, EscapeLeavesEverythingAsItWas) {
    open(counting_bytes(1000));
    // The cursor is moved off 0 first, so a view reset to its starting values would not pass for
    // an untouched one.
    keys.press(key::right);
    run();
    Screen before = console_screen();
    ViewState view = session.view;
    keys.press(key::f5);
    keys.type("50\x1b");
    run();
    EXPECT_TRUE(before.cells == console_screen().cells);
    EXPECT_EQ(view_differences(view, session.view), "");
}

// The file changes behind the editor's back: a redrawn page would show it
// everywhere, while a jump within the page repaints only the two cursor cells.
TEST_F(GotoPercent, OnTheSamePageOnlyTheCursorCellsChange) {
    open(counting_bytes(1000));
    keys.press(key::right);
    run();
    Screen before = console_screen();
    // This must come after the run that draws the page: the screen then holds the old bytes and
    // the file the new ones.
    write_file(target_path, std::vector<uint8_t>(1000, 0xEE));
    keys.press(key::f5);
    keys.type("10\r");
    run();
    // The cells listed below hold for offset 99 alone, so a wrong landing ends the test here.
    ASSERT_EQ(session.view.cursor_offset, 99);
    std::set<std::pair<int, int>> changed;
    for (int row = 5; row <= 20; ++row)
        for (int col = 3; col <= 79; ++col)
            if (!(console_screen().at(col, row) == before.at(col, row))) changed.insert({col, row});
    // Each triple is two hexadecimal digits and one character in the text pane, which starts at
    // column 63. Offset 1 is row 0, column 1: 15, 16 and 64 on screen row 5. Offset 99 is row 6,
    // column 3: 21, 22 and 66 on screen row 11.
    std::set<std::pair<int, int>> cursor_cells = {{15, 5}, {16, 5}, {64, 5}, {21, 11}, {22, 11}, {66, 11}};
    EXPECT_EQ(changed, cursor_cells);
    EXPECT_EQ(attr_at(15, 5), colour::page);
    // The new cursor cell shows the byte as the file has it now, not as it was when the page was
    // drawn.
    EXPECT_EQ(screen_text(21, 11, 2), "ee");
}

namespace {

// F8 shares the fixture; its own name keeps the two commands apart in reports.
class GotoOffset : public GotoPercent {};

// The same bytes at a file's offsets 0x2bc and 0x3e7 are found nowhere else,
// so a search can land where F8 does.
std::vector<uint8_t> with_markers(int size) {
    // The size must be at least 1,000, because the markers are written at 700 and 999 without a
    // bounds check.
    std::vector<uint8_t> bytes(size, 0x11);
    bytes[0x2bc] = 0xA1;
    bytes[0x3e7] = 0xB2;
    return bytes;
}

}  // namespace

TEST_F(GotoOffset, LandsOnTheByteTyped) {
    struct Case {
        const char* name;
        int size;
        std::vector<uint16_t> moves;
        const char* typed;
        int32_t offset;
    } cases[] = {
        {"inside the page", 1000, {key::right}, "2a\r", 0x2a},
        {"the last byte", 1000, {}, "3e7\r", 999},
        {"another page, upper case", 51200, {}, "C7FF\r", 51199},
        {"leading zeros, six digits", 1000, {}, "000100\r", 256},
        {"back to the first page", 1000, {key::end}, "0\r", 0},
        {"one byte", 1, {}, "0\r", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen(c.size);
        keys.tones.clear();
        for (uint16_t move : c.moves) keys.press(move);
        run();
        ViewState old = session.view;
        keys.press(key::f8);
        keys.type(c.typed);
        run();
        const ViewState& view = session.view;
        EXPECT_EQ(view.cursor_offset, c.offset);
        EXPECT_EQ(view.page_start / 256, c.offset / 256);
        EXPECT_EQ(view.line_number, c.offset / 16);
        EXPECT_EQ(view.cursor_row, c.offset % 256 / 16);
        EXPECT_EQ(view.cursor_col, c.offset % 16);
        EXPECT_FALSE(offset_window_open());
        EXPECT_EQ(screen_text(10, 2, 6), hex6(c.offset));
        EXPECT_EQ(screen_text(3, 5, 6), hex6_upper(view.page_start));
        EXPECT_TRUE(shows_page_of_cursor());
        EXPECT_EQ(attr_at(12 + 3 * view.cursor_col, 5 + view.cursor_row), colour::cursor);
        EXPECT_EQ(attr_at(63 + view.cursor_col, 5 + view.cursor_row), colour::cursor);
        // On another page the old cell may be the new cursor's cell: from offset 0 to 256 both are
        // row 0, column 0. In the one-byte case the cursor does not move at all. Neither can be
        // expected to return to the page colour.
        if (old.page_start / 256 == view.page_start / 256 && old.cursor_offset != view.cursor_offset) {
            EXPECT_EQ(attr_at(12 + 3 * old.cursor_col, 5 + old.cursor_row), colour::page);
        }
        EXPECT_TRUE(keys.tones.empty());
    }
}

// A hit leaves the view and the screen in one state whichever command made
// it: a search for the marker and F8 to its offset must agree cell for cell.
TEST_F(GotoOffset, LandsAsASearchHitDoes) {
    struct Case {
        const char* name;
        std::vector<uint16_t> moves;
        const char* offset;
        const char* pattern;
    } cases[] = {
        {"another page", {}, "2bc\r", "a1"},
        {"the same page", {key::page_down, key::page_down}, "2bc\r", "a1"},
        {"the last byte", {key::page_down}, "3e7\r", "b2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reopen(1000);
        // Both halves open the same bytes and put the markers in the file before any key is run,
        // so the two sessions start alike.
        write_file(target_path, with_markers(1000));
        for (uint16_t move : c.moves) keys.press(move);
        keys.press(key::f2);
        keys.press(key::enter);
        keys.type(c.pattern);
        keys.press({key::enter, key::enter});
        run();
        // Screen and view are kept here because the reopen below replaces the session.
        Screen searched = console_screen();
        ViewState by_search = session.view;

        reopen(1000);
        write_file(target_path, with_markers(1000));
        // The same moves are repeated so that both commands jump from the same place; the view
        // also records the position the cursor came from.
        for (uint16_t move : c.moves) keys.press(move);
        keys.press(key::f8);
        keys.type(c.offset);
        run();
        EXPECT_EQ(view_differences(by_search, session.view), "");
        EXPECT_TRUE(same_cells(searched, console_screen()));
    }
}

TEST_F(GotoOffset, WindowAndField) {
    open(counting_bytes(1000));
    keys.press(key::f8);
    keys.type("aB9");
    run();
    EXPECT_EQ(char_at(28, 10), 0xC9);
    EXPECT_EQ(char_at(53, 16), 0xBC);
    EXPECT_EQ(screen_text(44, 16, 8), "ESC quit");
    EXPECT_EQ(screen_text(32, 12, 10), "Hex offset");
    EXPECT_EQ(attr_at(32, 12), colour::window);
    // Upper-case digits are shown in lower case. The field has seven cells, 43 to 49, for six
    // digits and the cursor after them.
    EXPECT_EQ(screen_text(43, 12, 7), "ab9    ");
    for (int col = 43; col <= 49; ++col) EXPECT_EQ(attr_at(col, 12), colour::field);
    EXPECT_EQ(attr_at(50, 12), colour::window);
    EXPECT_EQ(console_screen().cursor_col, 46);
    EXPECT_EQ(console_screen().cursor_row, 12);
}

TEST_F(GotoOffset, AtOrPastTheEndIsRefusedAndTheFieldStartsAgain) {
    // 0x3e8 is 1,000, the size of the file and so the first offset refused; ffffff is the largest
    // that six digits can hold. 0x3e7, the last byte, is accepted further down.
    for (const char* typed : {"3e8\r", "ffffff\r"}) {
        SCOPED_TRACE(typed);
        reopen(1000);
        keys.tones.clear();
        keys.press(key::f8);
        keys.type(typed);
        keys.type("1");
        run();
        EXPECT_EQ(keys.tones.size(), 1u);
        EXPECT_EQ(screen_text(34, 14, 14), "Value too big!");
        EXPECT_EQ(attr_at(34, 14), colour::window);
        EXPECT_EQ(screen_text(43, 12, 7), "1      ");
        EXPECT_EQ(session.view.cursor_offset, 0);
    }
    reopen(1000);
    keys.press(key::f8);
    keys.type("3e8\r3e7\r");
    run();
    EXPECT_EQ(session.view.cursor_offset, 999);
    EXPECT_FALSE(offset_window_open());
}

TEST_F(GotoOffset, OnlyHexDigitsSixAtMostAndBackspace) {
    open(counting_bytes(1000));
    // A seventh digit kept would make this 0x1001, too big; ignored, it is 0x100.
    keys.press(key::f8);
    keys.type("0001001\b\b00gx-\r");
    run();
    EXPECT_EQ(keys.tones.size(), 4u);  // the seventh digit, g, x and -
    EXPECT_EQ(session.view.cursor_offset, 0x100);

    reopen(1000);
    keys.tones.clear();
    keys.press(key::f8);
    keys.type("\b");
    // Four keys but three tones: Enter on the empty field closes the window without a beep and
    // leaves the cursor where it was.
    keys.press({key::f1, key::up, key::enter});
    run();
    EXPECT_EQ(keys.tones.size(), 3u);  // Backspace on the empty field, F1 and Up
    EXPECT_FALSE(offset_window_open());
    EXPECT_EQ(session.view.cursor_offset, 0);
}

TEST_F(GotoOffset, EnterOnAnEmptyFieldOrEscapeLeavesEverythingAsItWas) {
    // The last two strings type digits first: Escape drops them, and a field emptied by Backspace
    // counts as empty when Enter comes.
    for (const char* typed : {"\r", "\x1b", "2a\x1b", "3\b\r"}) {
        // PrintToString writes control characters as escapes, so the trace stays readable for
        // strings such as a lone Enter.
        SCOPED_TRACE(testing::PrintToString(typed));
        reopen(1000);
        keys.tones.clear();
        keys.press(key::right);
        run();
        Screen before = console_screen();
        ViewState view = session.view;
        keys.press(key::f8);
        keys.type(typed);
        run();
        EXPECT_TRUE(same_cells(before, console_screen()));
        EXPECT_EQ(view_differences(view, session.view), "");
        EXPECT_TRUE(keys.tones.empty());
    }
}
