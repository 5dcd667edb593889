// The loop head's painting of the cursor, F1, unbound keys and type-ahead.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/keys.h"
#include "support/fixture.h"
#include "support/view_checks.h"

namespace {

// Feeds scripted keys to a session and checks what they leave on the screen, in the view and among
// the recorded tones. A test opens its bytes, queues keys and calls run(), which plays them until
// none is left, so a run without a key draws the page and stops. To judge one key, a test runs
// once, copies the screen and sometimes the view, runs again with the key and compares.
class KeyLoop : public SessionTest {};

}  // namespace

// The pairs are column, row. Byte i of a row has its hexadecimal digits at columns 12 + 3i and 13
// + 3i and its character at 63 + i.
TEST_F(KeyLoop, RightWithinThePageRepaintsTwoCellsAndParksTheCursor) {
    open(counting_bytes(300));
    ASSERT_TRUE(run());
    Screen before = console_screen();
    keys.press(key::right);
    ASSERT_TRUE(run());
    // Cell 0 back to ordinary colours, cell 1 in cursor colours, in both panes;
    // the header's last offset digits; nothing else.
    EXPECT_EQ(screen_differences(before, console_screen()),
              "(15,2)(26,2)(12,5)(13,5)(15,5)(16,5)(63,5)(64,5)");
    for (int col : {12, 13, 63}) EXPECT_EQ(attr_at(col, 5), colour::page) << col;
    for (int col : {15, 16, 64}) EXPECT_EQ(attr_at(col, 5), colour::cursor) << col;
    EXPECT_EQ(screen_text(15, 5, 2), "01");
    // The cursor rests at column 79 of row 25 on a blank painted in its own colour, so it does not
    // show on the page.
    EXPECT_EQ(console_screen().cursor_col, 79);
    EXPECT_EQ(console_screen().cursor_row, 25);
    EXPECT_EQ(attr_at(79, 25), colour::parked_cursor);
    EXPECT_EQ(char_at(79, 25), ' ');
}

// 0x20 to 0x7F show as themselves; bytes below and above that range show the dot 0xFA. The
// hexadecimal digits are exact for each of them.
TEST_F(KeyLoop, CursorCellShowsEachKindOfByte) {
    struct Case {
        uint8_t byte;
        uint8_t glyph;
    } cases[] = {{0x7F, 0x7F}, {0x00, 0xFA}, {0x1F, 0xFA}, {0x20, ' '},
                 {0x80, 0xFA}, {0xFF, 0xFA}, {0x41, 'A'}};
    std::vector<uint8_t> bytes;
    for (const Case& c : cases) bytes.push_back(c.byte);
    open(bytes);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The first byte needs no key, since the first run already draws the cursor on it.
        if (i > 0) keys.press(key::right);
        ASSERT_TRUE(run());
        int col = static_cast<int>(i);
        char hex[3];
        snprintf(hex, sizeof hex, "%02x", cases[i].byte);
        EXPECT_EQ(screen_text(12 + 3 * col, 5, 2), hex);
        EXPECT_EQ(char_at(63 + col, 5), cases[i].glyph) << int(cases[i].byte);
        EXPECT_EQ(attr_at(63 + col, 5), colour::cursor);
        // The cell just left must get back its own glyph as well as the page colour.
        if (i > 0) {
            EXPECT_EQ(char_at(62 + col, 5), cases[i - 1].glyph);
            EXPECT_EQ(attr_at(62 + col, 5), colour::page);
        }
    }
}

TEST_F(KeyLoop, F1SwitchesTheHighlightedTitleAndBack) {
    open(counting_bytes(300));
    keys.press(key::right);
    ASSERT_TRUE(run());
    Screen before = console_screen();
    ViewState view_before = session.view;
    keys.press(key::f1);
    ASSERT_TRUE(run());
    EXPECT_EQ(session.view.pane, 1);
    // Eleven cells of Hexadecimal and five of Ascii change, by colour alone, as the text checks
    // below show.
    EXPECT_EQ(screen_differences(before, console_screen()),
              "(13,4)(14,4)(15,4)(16,4)(17,4)(18,4)(19,4)(20,4)(21,4)(22,4)(23,4)"
              "(64,4)(65,4)(66,4)(67,4)(68,4)");
    EXPECT_EQ(attr_at(13, 4), colour::inactive_pane_title);
    EXPECT_EQ(attr_at(64, 4), colour::pane_title);
    EXPECT_EQ(screen_text(13, 4, 11), "Hexadecimal");
    EXPECT_EQ(screen_text(64, 4, 5), "Ascii");
    keys.press(key::f1);
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_differences(before, console_screen()), "");
    EXPECT_EQ(view_differences(view_before, session.view), "");
    EXPECT_TRUE(keys.tones.empty());
}

TEST_F(KeyLoop, UnboundKeysBeepAndChangeNothing) {
    const uint16_t unbound[] = {
        key_for_char('a'),
        key::shift_f1,
        0x1C0A /* Ctrl+Enter */,
        0x5E00 /* Ctrl+F1 */,
        key::f10,
        0x7700 /* Ctrl+Home */,
        key_for_char(0x05) /* Ctrl+E */,
        key::del,
        key::tab,
        key::backspace,
        key::unbound,
    };
    open(counting_bytes(300));
    keys.press(key::right);  // leaves page_redrawn 0, which the keys must keep
    ASSERT_TRUE(run());
    for (uint16_t code : unbound) {
        Screen before = console_screen();
        ViewState view_before = session.view;
        // Tones pile up across runs, so they are cleared to count one beep to a key.
        keys.tones.clear();
        keys.press(code);
        ASSERT_TRUE(run());
        ASSERT_EQ(keys.tones.size(), 1u) << std::hex << code;
        EXPECT_EQ(keys.tones[0].hz, 1000);
        EXPECT_EQ(keys.tones[0].ms, 20);
        EXPECT_EQ(screen_differences(before, console_screen()), "") << std::hex << code;
        EXPECT_EQ(view_differences(view_before, session.view), "") << std::hex << code;
    }
}

TEST_F(KeyLoop, KeysTypedAheadAllCount) {
    open(counting_bytes(300));
    keys.press(key::right);
    keys.type_ahead(key::right);
    keys.type_ahead(key::down);
    keys.press(key::down);
    ASSERT_TRUE(run());
    // Two rights and two downs from offset 0: 2 * 1 + 2 * 16 = 34.
    EXPECT_EQ(session.view.cursor_offset, 34);
    EXPECT_EQ(keys.keys_left(), 0u);
}

TEST_F(KeyLoop, EveryMovementKeyBeepsInAOneByteFile) {
    open({0x5A});
    ASSERT_TRUE(run());
    Screen before = console_screen();
    const uint16_t movement_keys[] = {key::left,    key::right,     key::up,   key::down,
                                      key::page_up, key::page_down, key::home, key::end};
    for (uint16_t code : movement_keys) keys.press(code);
    ASSERT_TRUE(run());
    // All eight keys go into one run, so eight tones mean that none of them was taken silently.
    EXPECT_EQ(keys.tones.size(), std::size(movement_keys));
    EXPECT_EQ(session.view.cursor_offset, 0);
    EXPECT_EQ(session.view.page_start / 256, 0);
    EXPECT_EQ(screen_differences(before, console_screen()), "");
    EXPECT_EQ(position_mismatch(0, 1), "");
}
