// The "Search Settings" window: its marks, the keys that move them, and the
// choices kept after the window closes.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "console/keys.h"
#include "search/search.h"
#include "support/fixture.h"

namespace {

// One character per option row, Hex to "End of file": x for the mark, . for a blank.
std::string marks() {
    std::string shown;
    // The gaps in the row numbers separate three groups: input kind in rows 8 to 10, case in 12
    // and 13, start in 15 to 18. So "x..x.x..." reads as Hex, the first case choice and F6.
    for (int row : {8, 9, 10, 12, 13, 15, 16, 17, 18}) {
        uint8_t c = char_at(37, row);
        // Any other character becomes a question mark, so a damaged cell fails the comparison
        // instead of passing for a blank.
        shown += c == 0xFB ? 'x' : c == ' ' ? '.' : '?';
    }
    return shown;
}

class SearchSettingsTest : public SessionTest {
   protected:
    void SetUp() override { open(counting_bytes(600)); }

    // The screen as the key loop waits with the settings window open.
    Screen open_settings() {
        // No key follows F2, so the run ends with the window still on the screen.
        keys.press(key::f2);
        run();
        return console_screen();
    }
};

}  // namespace

TEST_F(SearchSettingsTest, FirstWindowOfTheRunMarksTheInitialChoices) {
    open_settings();
    EXPECT_EQ(screen_text(16, 6, 15), "Search Settings");
    EXPECT_EQ(screen_text(41, 20, 14), "ENTER continue");
    EXPECT_EQ(screen_text(58, 20, 8), "ESC quit");
    EXPECT_EQ(screen_text(16, 8, 14), "Input as .....");
    EXPECT_EQ(screen_text(16, 12, 14), "Case .........");
    EXPECT_EQ(screen_text(16, 15, 14), "Start from ...");
    EXPECT_EQ(attr_at(16, 15), colour::window);
    // The text starts at column 32, which puts the character between the brackets at column 37,
    // the column marks() reads.
    EXPECT_EQ(screen_text(32, 8, 11), "F1  (\xFB) Hex");
    EXPECT_EQ(screen_text(32, 13, 19), "F5  ( ) Un-specific");
    EXPECT_EQ(screen_text(32, 17, 34), "F8  ( ) Current position, backward");
    EXPECT_EQ(screen_text(32, 18, 29), "F9  ( ) End of file, backward");
    EXPECT_EQ(attr_at(32, 18), colour::window_dim);
    EXPECT_EQ(marks(), "x..x.x...");
    EXPECT_EQ(attr_at(37, 8), colour::window_mark);
    EXPECT_EQ(attr_at(37, 12), colour::window_mark);
    EXPECT_EQ(attr_at(37, 15), colour::window_mark);
}

TEST(SearchSettings, KeysMoveOneMarkPerGroupOrBeep) {
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;
        const char* marks;
        int beeps;
    } cases[] = {
        {"every group", {key::f3, key::f5, key::f8}, "..x.x..x.", 0},
        {"back and forth in the start group", {key::f9, key::f6, key::f9}, "x..x....x", 0},
        {"ascii then hex", {key::f2, key::f1}, "x..x.x...", 0},
        {"a letter", {key_for_char('a')}, "x..x.x...", 1},
        {"shift F1 and F10", {key::shift_f1, key::f10}, "x..x.x...", 2},
    };
    // The dialog is called directly, without a session. No case has a key that closes it, so it
    // ends by ScriptEnded when the keys run out, and the screen still shows its last state. In the
    // second case F9, F6, F9 must leave only the F9 mark in the start group.
    for (const Case& c : cases) {
        // A new backend in each pass starts with no keys left over and no tones counted.
        MemoryBackend keys;
        for (uint16_t code : c.keys) keys.press(code);
        SearchSettings settings;
        EXPECT_THROW(search_settings_dialog(settings), ScriptEnded);
        EXPECT_EQ(marks(), c.marks) << c.name;
        EXPECT_EQ(keys.tones.size(), static_cast<size_t>(c.beeps)) << c.name;
    }
}

TEST(SearchSettings, ChoosingTheMarkedValueChangesNothing) {
    MemoryBackend keys;
    SearchSettings settings;
    // With no keys queued the dialog draws itself and ends at its first wait, which gives the
    // picture to compare with.
    EXPECT_THROW(search_settings_dialog(settings), ScriptEnded);
    Screen before = console_screen();
    // Hex is marked already. F1 is still a valid key there, so it must neither beep nor change a
    // cell.
    keys.press(key::f1);
    EXPECT_THROW(search_settings_dialog(settings), ScriptEnded);
    EXPECT_TRUE(same_cells(before, console_screen()));
    EXPECT_TRUE(keys.tones.empty());
}

TEST_F(SearchSettingsTest, ChoicesMadeBeforeEscapeAreKept) {
    run();
    Screen main_screen = console_screen();
    // ESC closes the window but does not undo: F5 and F9 took effect in the session's settings as
    // they were pressed.
    keys.press({key::f2, key::f5, key::f9, key::escape});
    run();
    EXPECT_EQ(session.settings.case_mode, CaseMode::unspecific);
    EXPECT_EQ(session.settings.start_mode, StartMode::end_backward);
    EXPECT_EQ(session.settings.input_kind, InputKind::hex);
    EXPECT_TRUE(same_cells(main_screen, console_screen()));
    open_settings();
    // Hex, Un-specific and F9: the window shows the kept choices when it is opened again.
    EXPECT_EQ(marks(), "x...x...x");
}

TEST_F(SearchSettingsTest, EnterOpensThePatternWindowOfTheMarkedKindAtOnce) {
    run();
    Screen main_screen = console_screen();
    keys.press({key::f2, key::f3, key::enter});
    run();
    EXPECT_EQ(screen_text(25, 10, 14), "Decimal Search");
    // Column 16 of row 6 holds the first letter of the "Search Settings" title while that window
    // is open, so this one cell tells whether it was removed.
    EXPECT_EQ(console_screen().at(16, 6), main_screen.at(16, 6));  // the settings window is gone
}

// L, B and W set a decimal pattern's bytes and the wrap. While all three
// stand at their defaults the window is cell for cell as it always was;
// away from them a line under the start group names them.
TEST(SearchSettings, LettersSetTheBytesAndTheWrapAndALineNamesThem) {
    // The window with untouched settings, compared further down with the one reached after all
    // letters have cancelled out.
    Screen fresh;
    {
        MemoryBackend keys;
        SearchSettings settings;
        EXPECT_THROW(search_settings_dialog(settings), ScriptEnded);
        fresh = console_screen();
    }
    // Upper and lower case do the same. L and W switch on and off, while B steps through no fixed
    // width, 2, 4 and 8 bytes and back to none. Eight presses, two of L, four of B and two of W,
    // therefore end at the defaults.
    const uint16_t letters[] = {key_for_char('l'), key_for_char('B'), key_for_char('b'), key_for_char('w'),
                                key_for_char('L'), key_for_char('b'), key_for_char('b'), key_for_char('W')};
    const char* const lines[] = {
        "Also .........  L Little-endian                    ",
        "Also .........  L Little-endian  B 2 bytes         ",
        "Also .........  L Little-endian  B 4 bytes         ",
        "Also .........  L Little-endian  B 4 bytes  W Wrap ",
        "Also .........  B 4 bytes  W Wrap                  ",
        "Also .........  B 8 bytes  W Wrap                  ",
        "Also .........  W Wrap                             ",
        "",
    };
    // Each pass replays the first letters on new settings, so lines[pressed - 1] is what must show
    // after that many presses. The two arrays have to stay the same length and in the same order.
    for (size_t pressed = 1; pressed <= std::size(letters); ++pressed) {
        MemoryBackend keys;
        for (size_t i = 0; i < pressed; ++i) keys.press(letters[i]);
        SearchSettings settings;
        EXPECT_THROW(search_settings_dialog(settings), ScriptEnded);
        // These letters are accepted silently, while a letter without a meaning here beeps.
        EXPECT_TRUE(keys.tones.empty());
        const char* line = lines[pressed - 1];
        // An empty entry stands for no line at all: the settings are back at their defaults and
        // the whole screen must equal the fresh one.
        if (line[0] == 0) {
            EXPECT_TRUE(same_cells(console_screen(), fresh)) << pressed;
            EXPECT_EQ(settings.byte_order, 0);
            EXPECT_EQ(settings.decimal_width, 0);
            EXPECT_FALSE(settings.wrap);
            continue;
        }
        // The expected texts are padded to 51 characters, so that the rest of a longer line left
        // behind after a choice is dropped would be noticed.
        EXPECT_EQ(screen_text(16, 19, 51), line) << pressed;
        EXPECT_EQ(attr_at(16, 19), colour::window);
        // The label takes 16 columns from column 16, so the names begin at 32, in the dim colour
        // of the option texts above.
        EXPECT_EQ(attr_at(32, 19), colour::window_dim);
    }
    // Kept, the choices show when the window opens.
    MemoryBackend keys;
    SearchSettings settings;
    // Set before the dialog opens and with no key pressed, so the line must come from the first
    // drawing and not from handling a letter.
    settings.decimal_width = 8;
    EXPECT_THROW(search_settings_dialog(settings), ScriptEnded);
    EXPECT_EQ(screen_text(16, 19, 25), "Also .........  B 8 bytes");
}
