// The search run from the keyboard: results, cursor placement, the repeat
// under each start mode, and the repeat before any search.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "screen/main_screen.h"
#include "support/fixture.h"
#include "support/view_checks.h"

namespace {

// The bytes not covered by a text stay zero. strlen leaves out the terminator, so a text cannot
// carry a zero byte itself and relies on the fill for one. Nothing checks bounds: offset plus
// length must not exceed size. A text may end exactly at the end, as "AB" at 0xFFFFFE does in
// 16777216 bytes.
std::vector<uint8_t> zeros_with(size_t size, std::initializer_list<std::pair<size_t, const char*>> texts) {
    std::vector<uint8_t> bytes(size);
    for (auto [offset, text] : texts) memcpy(bytes.data() + offset, text, strlen(text));
    return bytes;
}

// The helpers only queue keys; nothing happens until run() plays them. A run ends when the keys
// are used up, even with a window still waiting, and the next run() takes keys at the main screen
// again with the same session. Cursor, settings and last pattern therefore carry over from run to
// run within a test.
class SearchRunTest : public SessionTest {
   protected:
    // Settings keys after F2, then the pattern and Enter; the result waits.
    void search(const std::vector<uint16_t>& settings_keys, const char* pattern) {
        keys.press(key::f2);
        // With an empty list the settings window is opened and left by Enter at once, so the
        // choices already in the session apply.
        for (uint16_t code : settings_keys) keys.press(code);
        keys.press(key::enter);
        keys.type(pattern);
        keys.press(key::enter);
    }

    void expect_cursor_on(int32_t offset) {
        const ViewState& view = session.view;
        EXPECT_EQ(view.cursor_offset, offset);
        // Dividing both sides compares page numbers only; a page_start elsewhere within the same
        // 256 bytes would pass too.
        EXPECT_EQ(view.page_start / 256, offset / 256);
        EXPECT_EQ(view.line_number, offset / 16);
        EXPECT_EQ(view.cursor_row, offset % 256 / 16);
        EXPECT_EQ(view.cursor_col, offset % 16);
        EXPECT_EQ(attr_at(12 + 3 * view.cursor_col, 5 + view.cursor_row), colour::cursor);
        EXPECT_EQ(attr_at(63 + view.cursor_col, 5 + view.cursor_row), colour::cursor);
    }
};

}  // namespace

TEST_F(SearchRunTest, RepeatUnderEachStartMode) {
    open(zeros_with(600, {{10, "AB"}, {20, "AB"}, {30, "AB"}}));
    search({}, "4142");
    keys.press(key::enter);
    run();
    expect_cursor_on(10);
    struct Step {
        const char* name;
        std::vector<uint16_t> keys;
        int32_t lands_on;
    } steps[] = {
        {"mode 0, next", {key::f3, key::enter}, 20},
        {"mode 0, next again", {key::f3, key::enter}, 30},
        {"mode 0, none after the last", {key::f3, key::enter}, 30},
        {"mode 1, first in the file", {key::f2, key::f7, key::escape, key::f3, key::enter}, 10},
        {"mode 1, first again", {key::f3, key::enter}, 10},
        {"mode 3, last in the file", {key::f2, key::f9, key::escape, key::f3, key::enter}, 30},
        {"mode 2, previous", {key::f2, key::f8, key::escape, key::f3, key::enter}, 20},
        {"mode 2, previous again", {key::f3, key::enter}, 10},
        {"mode 2, none before the first", {key::f3, key::enter}, 10},
    };
    // The steps share one session, so their order matters: each starts from the cursor and start
    // mode the one before left. Mode 3 puts the cursor on 30, which is why the following mode 2
    // step finds 20. A step that finds nothing expects the offset of the step before.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (uint16_t code : step.keys) keys.press(code);
        run();
        expect_cursor_on(step.lands_on);
    }
    // The first search and the nine steps make ten.
    EXPECT_EQ(keys.tones.size(), 10u);  // one per run, found or not
}

TEST_F(SearchRunTest, RepeatUnderEachStartModeIn16MiB) {
    // Over the first block edge from offset 0, across 0x800000, and the last two bytes.
    open(zeros_with(16777216, {{0xFFFF, "AB"}, {0x7FFFFF, "AB"}, {0xFFFFFE, "AB"}}));
    search({}, "4142");
    keys.press(key::enter);
    run();
    expect_cursor_on(0xFFFF);
    struct Step {
        const char* name;
        std::vector<uint16_t> keys;
        int32_t lands_on;
    } steps[] = {
        {"mode 0, next", {key::f3, key::enter}, 0x7FFFFF},
        {"mode 0, the last two bytes", {key::f3, key::enter}, 0xFFFFFE},
        {"mode 0, none after the last", {key::f3, key::enter}, 0xFFFFFE},
        {"mode 2, previous", {key::f2, key::f8, key::escape, key::f3, key::enter}, 0x7FFFFF},
        {"mode 2, previous again", {key::f3, key::enter}, 0xFFFF},
        {"mode 2, none before the first", {key::f3, key::enter}, 0xFFFF},
        {"mode 3, last in the file", {key::f2, key::f9, key::escape, key::f3, key::enter}, 0xFFFFFE},
        {"mode 1, first in the file", {key::f2, key::f7, key::escape, key::f3, key::enter}, 0xFFFF},
    };
    // As above, each step goes on from the last. The mode 1 step comes at the end so that the
    // cursor finishes on 0xFFFF, the offset the check after the loop is given.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (uint16_t code : step.keys) keys.press(code);
        run();
        expect_cursor_on(step.lands_on);
    }
    EXPECT_EQ(position_mismatch(0xFFFF, 16777216), "");
}

TEST_F(SearchRunTest, ResultWaitsForEnterAndDropsKeysTypedDuringTheScan) {
    struct Case {
        const char* pattern;
        const char* result;
    } cases[] = {{"4142", "Okay found it"}, {"ffff", "Nothing found"}};
    for (const Case& c : cases) {
        // Both cases must start from cursor 0 with fresh settings, so the session is replaced
        // before the file is opened again. The key script outlives the loop pass, which is why its
        // tones are cleared by hand.
        SessionTest::TearDown();
        session = Session{};
        open(zeros_with(600, {{300, "AB"}}));
        keys.tones.clear();
        search({}, c.pattern);
        // This Enter arrives during the scan, unlike the queued ones. If it were kept it would
        // close the result window, and the checks below would find the main screen instead.
        keys.type_ahead(key::enter);
        run();
        EXPECT_EQ(screen_text(28, 14, 13), c.result);
        EXPECT_EQ(attr_at(28, 14), colour::window);
        EXPECT_EQ(screen_text(47, 16, 14), "ENTER continue");
        EXPECT_EQ(keys.tones.size(), 1u);
        // Holds even for the pattern found at 300: the cursor moves when Enter accepts the result,
        // not when the match is found.
        EXPECT_EQ(session.view.cursor_offset, 0);
    }
}

TEST_F(SearchRunTest, MissLeavesEverythingAsItWas) {
    open(zeros_with(600, {{300, "AB"}}));
    // Draws the main screen first, so that there is something to compare with after the miss.
    run();
    Screen before = console_screen();
    ViewState view_before = session.view;
    // The bytes 42 43 occur nowhere: the file has 41 42 followed by zeros.
    search({}, "4243");
    keys.press(key::escape);
    // The x is refused with a beep, as ESC was; the carriage return acts as Enter and closes the
    // window.
    keys.type("x\r");
    run();
    EXPECT_TRUE(same_cells(before, console_screen()));
    EXPECT_EQ(keys.tones.size(), 3u);  // the run, ESC and x
    EXPECT_EQ(view_differences(view_before, session.view), "");
}

TEST_F(SearchRunTest, FindOnThePageMovesOnlyTheHighlight) {
    open(zeros_with(600, {{20, "AB"}}));
    run();
    Screen before = console_screen();
    search({}, "4142");
    keys.press(key::enter);
    run();
    expect_cursor_on(20);
    // The cell of offset 0, where the cursor stood, must be back in the page colour in both the
    // hex and the character column.
    EXPECT_EQ(attr_at(12, 5), colour::page);
    EXPECT_EQ(attr_at(63, 5), colour::page);
    // The match's second byte takes the match's look.
    EXPECT_EQ(attr_at(27, 6), colour::match);
    EXPECT_EQ(attr_at(68, 6), colour::match);
    // Offset 20 is row 1, column 4: hex digits at 24 and 25 and the character at 67, all on screen
    // row 6. The second match byte follows at 27, 28 and 68. The old cursor cell takes 12, 13 and
    // 63 on row 5.
    std::set<std::pair<int, int>> allowed = {{12, 5}, {13, 5}, {63, 5}, {24, 6}, {25, 6},
                                             {67, 6}, {27, 6}, {28, 6}, {68, 6}};
    for (int col = 10; col <= 26; ++col) allowed.insert({col, 2});  // the offset fields
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col)
            if (!(console_screen().at(col, row) == before.at(col, row))) {
                // Works one way only: a changed cell has to be in the set, but a cell in the set
                // need not have changed.
                EXPECT_TRUE(allowed.count({col, row})) << "cell " << col << "," << row;
            }
    // This field is decimal; the hex field beside it starts at column 10.
    EXPECT_EQ(screen_text(19, 2, 8), "00000020");
}

TEST_F(SearchRunTest, FindOnAnotherPageDrawsThatPage) {
    open(zeros_with(1024, {{700, "AB"}}));
    run();
    // Kept from before the search because the jump is expected to update prev_row and prev_col to
    // the new cell, yet leave prev_offset alone.
    int32_t prev_offset = session.view.prev_offset;
    search({}, "4142");
    keys.press(key::enter);
    run();
    expect_cursor_on(700);
    EXPECT_EQ(session.view.prev_row, 11);
    EXPECT_EQ(session.view.prev_col, 12);
    EXPECT_EQ(session.view.prev_offset, prev_offset);
    // Offset 700 lies in the page that starts at 512, which is 200 in hex.
    EXPECT_EQ(screen_text(3, 5, 6), "000200");
    EXPECT_EQ(screen_text(48, 16, 5), "41 42");
    EXPECT_EQ(attr_at(12, 5), colour::page);  // no highlight left on the old cell
    EXPECT_EQ(screen_text(10, 2, 6), "0002bc");
    // The marker, 0xFE, has left the row for offset 0, where the background character 0xB0 shows
    // again, and stands in the row for offset 700.
    EXPECT_EQ(char_at(2, marker_row(0, 1024)), 0xB0);
    EXPECT_EQ(char_at(2, marker_row(700, 1024)), 0xFE);
}

TEST_F(SearchRunTest, RoughOnlyForTextPatterns) {
    open(zeros_with(600, {{16, "ABC"}, {32, "aBc"}, {48, "abc"}, {64, "aBc"}}));
    struct Step {
        const char* name;
        std::vector<uint16_t> settings_keys;
        const char* pattern;
        int32_t lands_on;
    } steps[] = {
        {"ascii, specific", {key::f2, key::f7}, "abc", 48},
        {"ascii, un-specific", {key::f5}, "abc", 16},
        {"ascii, un-specific, capitals", {key::f9}, "ABC", 64},
        {"hex ignores un-specific", {key::f1, key::f7}, "616263", 48},
    };
    // Settings carry over between steps. The second step sets only F5 and still searches from the
    // start of the file because of the first step's F7. In the last step un-specific is still
    // chosen, so a hex search that obeyed it would stop at 16 instead of 48.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        search(step.settings_keys, step.pattern);
        keys.press(key::enter);
        run();
        expect_cursor_on(step.lands_on);
    }
}

TEST_F(SearchRunTest, RepeatUsesTheSettingsOfNow) {
    open(zeros_with(600, {{16, "ABC"}, {48, "abc"}}));
    search({key::f2, key::f7}, "abc");
    keys.press(key::enter);
    // The exact search landed on 48. F5 changes only the case choice; the start mode is still the
    // first in the file, so the repeat of the same text now stops at "ABC" on 16.
    keys.press({key::f2, key::f5, key::escape, key::f3, key::enter});
    run();
    expect_cursor_on(16);
    // Without an Enter the window stays open, so its title, pattern and settings lines can be
    // read.
    keys.press(key::f3);
    run();
    EXPECT_EQ(screen_text(23, 10, 12), "Ascii Search");
    EXPECT_EQ(screen_text(29, 12, 4), "abc ");
    EXPECT_EQ(attr_at(29, 12), colour::field);
    EXPECT_EQ(screen_text(49, 13, 8), "2) Rough");
    EXPECT_EQ(screen_text(49, 12, 8), "1) Start");
}

TEST_F(SearchRunTest, RepeatOpensTheWindowOfTheLastPatternWithItsText) {
    open(zeros_with(600, {{100, "\xAB\x0C"}}));
    // An odd number of digits: the last one stands alone as a byte, so "abc" means AB 0C and not
    // 0A BC.
    search({}, "abc");
    keys.press(key::enter);
    // F3 inside the settings chooses decimal input, and the later F3 is the repeat. The repeat
    // must still open the hex window, since the kind belongs to the stored pattern.
    keys.press({key::f2, key::f3, key::escape, key::f3});
    run();
    EXPECT_EQ(screen_text(8, 10, 10), "Hex Search");
    EXPECT_EQ(screen_text(12, 12, 7), "ab 0c  ");
    EXPECT_EQ(screen_text(28, 14, 13), "Nothing found");  // the cursor stands on the only match
}

TEST_F(SearchRunTest, RepeatBeforeAnySearchShowsTheError) {
    struct Case {
        const char* name;
        std::vector<uint16_t> before;
    } cases[] = {
        {"first key of the run", {}},
        {"after leaving the settings", {key::f2, key::escape}},
        {"after leaving the pattern window", {key::f2, key::enter, key::escape}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case, so that no earlier search can be remembered; the tones are
        // cleared for the count below.
        SessionTest::TearDown();
        session = Session{};
        open(counting_bytes(600));
        keys.tones.clear();
        for (uint16_t code : c.before) keys.press(code);
        run();
        Screen main_screen = console_screen();
        SearchSettings settings = session.settings;
        // The ESC must leave the error window open. Enter then closes it, and the screen has to
        // match the one saved before F3.
        keys.press({key::f3, key::escape, key::enter});
        run();
        EXPECT_TRUE(same_cells(main_screen, console_screen()));
        EXPECT_EQ(session.view.cursor_offset, 0);
        EXPECT_EQ(session.settings.start_mode, settings.start_mode);
        EXPECT_EQ(keys.tones.size(), 1u);  // ESC beeps; only Enter closes

        // The window was closed by the run above, so it is opened once more and left waiting to
        // read its text.
        keys.press(key::f3);
        run();
        EXPECT_EQ(screen_text(16, 10, 5), "Error");
        EXPECT_EQ(screen_text(16, 13, 50), "You can't repeat a search unless you search first!");
        EXPECT_EQ(attr_at(16, 13), colour::alert);
        EXPECT_EQ(screen_text(52, 16, 14), "ENTER continue");
    }
}

// A decimal pattern keeps the bytes it was given: the repeat searches for
// them and its window says which, whatever the settings say now.
TEST_F(SearchRunTest, RepeatKeepsTheDecimalBytesOfItsPattern) {
    // 123456 is 0x01E240, so as four little-endian bytes it is 40 E2 01 00. The last byte comes
    // from the zero fill after each text.
    open(zeros_with(600, {{16, "\x40\xE2\x01"}, {80, "\x40\xE2\x01"}}));
    search({key::f3, key_for_char('l'), key_for_char('b'), key_for_char('b')}, "123456");
    keys.press(key::enter);
    // The second L turns little-endian off in the settings. The repeat must not follow it.
    keys.press({key::f2, key_for_char('l'), key::escape, key::f3});
    run();
    EXPECT_EQ(screen_text(25, 10, 14), "Decimal Search");
    EXPECT_EQ(screen_text(33, 12, 7), "123456 ");
    EXPECT_EQ(screen_text(47, 13, 11), "2) LE 32bit");
    EXPECT_EQ(screen_text(28, 14, 13), "Okay found it");
    // The match at 80 was shown but not accepted, so the cursor is still on 16 and this repeat
    // finds 80 again.
    keys.press({key::f3, key::enter});
    run();
    expect_cursor_on(80);
}

TEST_F(SearchRunTest, AWrapSaysSoAndFindsTheMatchUnderTheCursor) {
    open(zeros_with(600, {{40, "AB"}}));
    keys.press(key::right);
    search({key_for_char('w')}, "4142");
    keys.press(key::enter);
    run();
    expect_cursor_on(40);
    // The cursor is on the only match, so the forward search meets nothing up to the end, starts
    // over at the beginning and comes back to 40.
    keys.press(key::f3);
    run();
    EXPECT_EQ(screen_text(64, 15, 7), "4) Wrap");
    EXPECT_EQ(screen_text(28, 14, 17), "Found it, wrapped");
    keys.press({key::f3, key::enter});
    run();
    expect_cursor_on(40);
    // Without the wrap the repeat finds nothing.
    keys.press({key::f2, key_for_char('W'), key::escape, key::f3});
    run();
    EXPECT_EQ(screen_text(28, 14, 17), "Nothing found    ");
    // Seven blanks: the wrap entry is gone from the window once the wrap is off.
    EXPECT_EQ(screen_text(64, 15, 7), "       ");
}
