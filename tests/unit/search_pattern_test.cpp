// The pattern windows: layout, echo and erase in each notation, the keys
// refused, the conversions to bytes, and leaving with ESC.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "console/keys.h"
#include "search/search.h"
#include "search/search_window.h"
#include "support/fixture.h"

namespace {

// Feeds scripted keys to the pattern window and checks what it leaves on the screen and in
// LastSearch. A case creates a MemoryBackend, queues its keys there, and only then calls
// enter_pattern, which reads them back while it draws. An accepted Enter makes enter_pattern
// return; a script that runs out first raises ScriptEnded, with the screen still there to be read.
// The layout tests call open_search_window directly and need no keys. The last test goes through a
// whole session instead, to see what ESC gives back.
constexpr PatternWindow hex = PatternWindow::hex, ascii = PatternWindow::ascii,
                        decimal = PatternWindow::decimal, wide_decimal = PatternWindow::wide_decimal;

// A window or a mode as its number, for the messages of a failed case.
template <typename Mode>
int number(Mode mode) {
    return static_cast<int>(mode);
}

// Joins the stored bytes as capital hex pairs with a blank between them and none at either end:
// 0x41, 0x42 becomes "41 42". A pattern length of 0 gives an empty string.
std::string pattern_bytes(const LastSearch& last) {
    std::string shown;
    for (int i = 0; i < last.pattern_length; ++i) {
        // Blank, two digits and the terminating zero fill these four bytes exactly.
        char byte[4];
        snprintf(byte, sizeof byte, i ? " %02X" : "%02X", last.pattern[i]);
        shown += byte;
    }
    return shown;
}

// Types text into a fresh window of kind and leaves it as the typing left it.
void type_into(MemoryBackend& keys, PatternWindow kind, const char* text, LastSearch& last) {
    keys.type(text);
    // The throw proves that the window was still waiting for a key. Text may hold an Enter only if
    // the window refuses it; an accepted one returns normally and fails here.
    EXPECT_THROW(enter_pattern(kind, SearchSettings{}, last), ScriptEnded);
}

// Counted across the whole screen, not from the window's edge, so it compares directly with the
// literal columns in the cases.
int cursor_col() {
    return console_screen().cursor_col;
}

}  // namespace

// The columns are written out as screen columns rather than taken from search_window_layout, so a
// slip in that layout shows here.
TEST(SearchWindow, GeometryOfEachKind) {
    struct Case {
        PatternWindow kind;
        int left, right;
        const char* title;
        int escape, separator, config;
        const char* label;
        // The width is one cell more than the longest input needs, which leaves the cursor a place
        // after the last character. Hex takes 16 pairs of three cells, 48 + 1 = 49; ascii 16 + 1;
        // decimal 10 + 1; wide decimal 20 + 1.
        int label_col, field, width;
    } cases[] = {
        {hex, 6, 75, "Hex Search", 53, 62, 64, "Hex", 8, 12, 49},
        {ascii, 21, 60, "Ascii Search", 38, 47, 49, "Ascii", 23, 29, 17},
        {decimal, 23, 58, "Decimal Search", 36, 45, 47, "Decimal", 25, 33, 11},
        // For 8-byte values: ten columns wider, every text where it was.
        {wide_decimal, 13, 58, "Decimal Search", 36, 45, 47, "Decimal", 15, 23, 21},
    };
    for (const Case& c : cases) {
        MemoryBackend keys;
        open_search_window(c.kind, SearchSettings{}, true);
        SCOPED_TRACE(c.title);
        // The frame uses the double-line characters of code page 437: 0xC9 and 0xBC are corners,
        // 0xCB and 0xCA the junctions where the separator meets the frame, 0xBA and 0xCD the plain
        // lines.
        EXPECT_EQ(char_at(c.left, 10), 0xC9);
        EXPECT_EQ(char_at(c.right, 16), 0xBC);
        EXPECT_EQ(screen_text(c.left + 2, 10, static_cast<int>(strlen(c.title))), c.title);
        // Ten cells tie the legend to the separator. For hex, the text takes columns 53 to 60, a
        // piece of border 61, and the junction 62.
        EXPECT_EQ(screen_text(c.escape, 16, 10), "ESC quit\xCD\xCA");
        EXPECT_EQ(char_at(c.separator, 10), 0xCB);
        for (int row = 11; row <= 15; ++row) EXPECT_EQ(char_at(c.separator, row), 0xBA);
        EXPECT_EQ(char_at(c.separator, 16), 0xCA);
        EXPECT_EQ(attr_at(c.separator, 13), colour::window);
        EXPECT_EQ(screen_text(c.config, 10, 6), "Config");
        EXPECT_EQ(screen_text(c.label_col, 12, static_cast<int>(strlen(c.label))), c.label);
        // The cells just before and just after the field must keep the window's colour, so a field
        // one column too wide or too narrow fails.
        EXPECT_EQ(attr_at(c.field - 1, 12), colour::window);
        for (int col = c.field; col < c.field + c.width; ++col) EXPECT_EQ(attr_at(col, 12), colour::field);
        EXPECT_EQ(attr_at(c.field + c.width, 12), colour::window);
        // Opening leaves the cursor on the first field cell with the field's colour active, ready
        // for the echo of the first key.
        EXPECT_EQ(cursor_col(), c.field);
        EXPECT_EQ(console_screen().cursor_row, 12);
        EXPECT_EQ(console_screen().attribute, colour::field);

        // With the last argument false the window is drawn over the first one, and plain border
        // must replace the legend's eight cells.
        open_search_window(c.kind, SearchSettings{}, false);
        EXPECT_EQ(screen_text(c.escape, 16, 8), std::string(8, '\xCD'));
    }
}

// One StartMode feeds two lines: end_backward shows as "End" on the first and "Back" on the third.
// The letter case matters to ascii alone, so hex and decimal show "n/a" under either case mode.
TEST(SearchWindow, ConfigLinesFollowTheSettings) {
    struct Case {
        PatternWindow kind;
        CaseMode case_mode;
        StartMode start_mode;
        const char* where;
        const char* letter_case;
        const char* direction;
    } cases[] = {
        {hex, CaseMode::specific, StartMode::cursor_forward, "1) Cursor ", "2) n/a    ", "3) Forward"},
        {hex, CaseMode::unspecific, StartMode::start_forward, "1) Start  ", "2) n/a    ", "3) Forward"},
        {decimal, CaseMode::unspecific, StartMode::cursor_backward, "1) Cursor ", "2) n/a    ", "3) Back   "},
        {ascii, CaseMode::specific, StartMode::end_backward, "1) End    ", "2) Exact  ", "3) Back   "},
        {ascii, CaseMode::unspecific, StartMode::cursor_forward, "1) Cursor ", "2) Rough  ", "3) Forward"},
    };
    for (const Case& c : cases) {
        MemoryBackend keys;
        SearchSettings settings{notation_of(c.kind), c.case_mode, c.start_mode};
        open_search_window(c.kind, settings, true);
        // The layout counts columns from the window, and screen_col turns them into screen
        // columns.
        int col = search_window(c.kind).screen_col(search_window_layout(c.kind).config_col);
        SCOPED_TRACE(testing::Message() << number(c.kind) << number(c.case_mode) << number(c.start_mode));
        EXPECT_EQ(screen_text(col, 12, 10), c.where);
        EXPECT_EQ(screen_text(col, 13, 10), c.letter_case);
        EXPECT_EQ(screen_text(col, 14, 10), c.direction);
        EXPECT_EQ(attr_at(col, 13), colour::window_dim);
    }
}

// Away from their defaults the settings show in the Config column: the
// decimal bytes on the second line, the wrap on a fourth, below the third.
TEST(SearchWindow, ConfigLinesForTheDecimalBytesAndTheWrap) {
    // Order and width count only in the decimal windows: hex with order 1 and width 8 still shows
    // "n/a", and ascii keeps its letter case there. Width is in bytes but shown in bits, so 2
    // reads "16bit". With width 0, order 1 shows "LE" alone and order 0 shows "n/a".
    struct Case {
        PatternWindow kind;
        int byte_order, width;
        bool wrap;
        const char* second;
        const char* fourth;
    } cases[] = {
        {decimal, 0, 0, false, "2) n/a     ", "           "},
        {decimal, 1, 0, false, "2) LE      ", "           "},
        {decimal, 0, 2, false, "2) BE 16bit", "           "},
        {decimal, 1, 4, true, "2) LE 32bit", "4) Wrap    "},
        {wide_decimal, 0, 8, false, "2) BE 64bit", "           "},
        {hex, 1, 8, true, "2) n/a     ", "4) Wrap    "},
        {ascii, 0, 0, true, "2) Exact   ", "4) Wrap    "},
    };
    for (const Case& c : cases) {
        MemoryBackend keys;
        SearchSettings settings;
        settings.byte_order = static_cast<int16_t>(c.byte_order);
        settings.decimal_width = static_cast<int16_t>(c.width);
        settings.wrap = c.wrap;
        open_search_window(c.kind, settings, true);
        int col = search_window(c.kind).screen_col(search_window_layout(c.kind).config_col);
        EXPECT_EQ(screen_text(col, 13, 11), c.second) << number(c.kind) << c.byte_order << c.width;
        EXPECT_EQ(screen_text(col, 15, 11), c.fourth) << number(c.kind) << c.byte_order << c.width;
        // Without wrap the fourth line must be untouched, in colour as well as in text.
        EXPECT_EQ(attr_at(col, 15), c.wrap ? colour::window_dim : colour::window);
    }
}

// Width 0 stores as few bytes as the value needs: 123456 is 0x01E240, so order 1 gives 40 E2 01. A
// fixed width pads with zero bytes on the high side, and the largest value it takes is the largest
// that fits, 65535 for two bytes. Width 0 has the same limit as width 4.
TEST(PatternField, DecimalBytesByOrderAndWidth) {
    struct Case {
        int byte_order, width;
        const char* typed;
        const char* bytes;  // "" refused as too big
    } cases[] = {
        {1, 0, "123456", "40 E2 01"},
        {1, 0, "258", "02 01"},
        {1, 0, "4294967296", ""},
        {0, 2, "7", "00 07"},
        {1, 2, "65535", "FF FF"},
        {1, 2, "65536", ""},
        {0, 4, "123456", "00 01 E2 40"},
        {1, 4, "123456", "40 E2 01 00"},
        {1, 4, "4294967296", ""},
        {0, 8, "4294967296", "00 00 00 01 00 00 00 00"},
        {1, 8, "18446744073709551615", "FF FF FF FF FF FF FF FF"},
        {1, 8, "18446744073709551616", ""},
        {1, 8, "99999999999999999999", ""},
    };
    for (const Case& c : cases) {
        MemoryBackend keys;
        SearchSettings settings;
        settings.input_kind = InputKind::decimal;
        settings.byte_order = static_cast<int16_t>(c.byte_order);
        settings.decimal_width = static_cast<int16_t>(c.width);
        keys.type(c.typed);
        keys.press(key::enter);
        LastSearch last;
        // The window has to follow the width: the plain decimal field stops at ten digits, while
        // an 8-byte value can need twenty.
        PatternWindow kind = pattern_window(InputKind::decimal, c.width);
        // A refused value keeps the window open, so the end of the script is what ends the call,
        // and no search may have been recorded.
        if (c.bytes[0] == 0) {
            EXPECT_THROW(enter_pattern(kind, settings, last), ScriptEnded) << c.typed;
            EXPECT_EQ(last.no_search_yet, 1) << c.typed;
            int col = search_window(kind).screen_col(search_window_layout(kind).message_col);
            EXPECT_EQ(screen_text(col, 14, 13), "Value too big") << c.typed;
            continue;
        }
        ASSERT_EQ(enter_pattern(kind, settings, last), DialogEnd::accepted) << c.typed;
        EXPECT_EQ(pattern_bytes(last), c.bytes) << c.typed;
        EXPECT_STREQ(last.pattern_text, c.typed);
        EXPECT_EQ(last.search_kind, InputKind::decimal);
        // The order and width are kept beside the text, because the typed digits alone don't tell
        // which bytes were searched for.
        EXPECT_EQ(last.byte_order, c.byte_order);
        EXPECT_EQ(last.decimal_width, c.width);
    }
}

TEST(PatternField, EchoEraseAndRefusedKeys) {
    std::string digits33 = "0123456789abcdef0123456789ABCDEF9";
    // Sixteen pairs with fifteen blanks between them make 47 cells; the two blanks at the end fill
    // the field's 49.
    std::string pairs16 = "01 23 45 67 89 ab cd ef 01 23 45 67 89 ab cd ef  ";
    struct Case {
        const char* name;
        PatternWindow kind;
        std::string typed;
        std::string field;  // the whole field
        // For "aBC" the pair takes columns 12 and 13, a blank 14 and the open digit 15, which
        // leaves the cursor at 16. Erasing after "de" steps back over that blank as well and
        // removes the e, so the cursor lands on 13.
        int cursor;
        int beeps;
    } cases[] = {
        {"hex pairs, capitals shown small", hex, "aBC", "ab c", 16, 0},
        {"hex erase over the blank", hex, "de\b", "d", 13, 0},
        {"hex digit after erase closes the pair", hex, "de\bf", "df", 15, 0},
        {"hex erase an opening digit", hex, "d\b", "", 12, 0},
        {"hex refuses other characters", hex, "g-x G", "", 12, 5},
        {"hex 33rd digit", hex, digits33, pairs16, 60, 1},
        {"hex backspace on empty", hex, "\b", "", 12, 1},
        {"enter on empty", hex, "\r", "", 12, 1},
        {"ascii as typed", ascii, "Hi\b! ~", "H! ~", 33, 0},
        {"ascii refuses tab and bytes from 0x80", ascii, "\t\x80\xFF", "", 29, 3},
        {"ascii takes 0x7F", ascii, "\x7F", "\x7F", 30, 0},
        {"ascii 17th character", ascii, "abcdefghijklmnopq", "abcdefghijklmnop", 45, 1},
        {"decimal refuses letters and minus", decimal, "12a-3", "123", 36, 2},
        {"decimal 11th digit", decimal, "12345678901", "1234567890", 43, 1},
        {"decimal erase", decimal, "5\b", "", 33, 0},
    };
    for (const Case& c : cases) {
        MemoryBackend keys;
        LastSearch last;
        type_into(keys, c.kind, c.typed.c_str(), last);
        const SearchWindowLayout& layout = search_window_layout(c.kind);
        // Padding to the full width makes a character left behind by an erase show up. The
        // expected text must not be longer than the field, or the unsigned subtraction wraps.
        std::string field = c.field + std::string(layout.field_width - c.field.size(), ' ');
        int field_col = layout.window.screen_col(layout.field_col);
        EXPECT_EQ(screen_text(field_col, 12, layout.field_width), field) << c.name;
        EXPECT_EQ(cursor_col(), c.cursor) << c.name;
        EXPECT_EQ(keys.tones.size(), static_cast<size_t>(c.beeps)) << c.name;
        EXPECT_EQ(last.no_search_yet, 1) << c.name;
    }
}

TEST(PatternField, FunctionKeyIsRefusedWithItsScanCode) {
    MemoryBackend keys;
    keys.press(key::f1);  // 0, then scan code 0x3B, which is ';'
    LastSearch last;
    // The empty text adds no keys; the call just plays the one queued above. Ascii is the telling
    // window, since it would take ';' as text if the scan code were read as a key of its own.
    type_into(keys, ascii, "", last);
    EXPECT_EQ(screen_text(29, 12, 2), "  ");
    EXPECT_EQ(keys.tones.size(), 1u);
}

// A last hex digit without a partner becomes a byte of its own, so "abc" gives AB 0C and the kept
// text is rewritten as "ab0c". Decimal text is kept as typed, leading zeros included, while its
// bytes are the fewest that hold the value, high byte first; 0 still takes one byte.
TEST(PatternField, ConversionsToBytes) {
    struct Case {
        PatternWindow kind;
        const char* typed;
        const char* bytes;
        const char* text;
    } cases[] = {
        {hex, "abc", "AB 0C", "ab0c"},
        {hex, "A", "0A", "0a"},
        {hex, "DEADbeef", "DE AD BE EF", "deadbeef"},
        {hex, "00112233445566778899aabbccddeeff7", "00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF",
         "00112233445566778899aabbccddeeff"},
        {ascii, "aB ~\x7F", "61 42 20 7E 7F", "aB ~\x7F"},
        {decimal, "0", "00", "0"},
        {decimal, "255", "FF", "255"},
        {decimal, "256", "01 00", "256"},
        {decimal, "258", "01 02", "258"},
        {decimal, "65535", "FF FF", "65535"},
        {decimal, "65536", "01 00 00", "65536"},
        {decimal, "16777215", "FF FF FF", "16777215"},
        {decimal, "16777216", "01 00 00 00", "16777216"},
        {decimal, "1999999999", "77 35 93 FF", "1999999999"},
        {decimal, "4294967295", "FF FF FF FF", "4294967295"},
        {decimal, "0000000255", "FF", "0000000255"},
    };
    for (const Case& c : cases) {
        MemoryBackend keys;
        keys.type(c.typed);
        keys.press(key::enter);
        LastSearch last;
        ASSERT_EQ(enter_pattern(c.kind, SearchSettings{}, last), DialogEnd::accepted) << c.typed;
        EXPECT_EQ(pattern_bytes(last), c.bytes) << c.typed;
        EXPECT_STREQ(last.pattern_text, c.text) << c.typed;
        EXPECT_EQ(last.search_kind, notation_of(c.kind)) << c.typed;
        EXPECT_EQ(last.no_search_yet, 0) << c.typed;
    }
}

TEST(PatternField, AcceptingSealsTheEscapeLegend) {
    MemoryBackend keys;
    keys.type("41\r");
    LastSearch last;
    ASSERT_EQ(enter_pattern(hex, SearchSettings{}, last), DialogEnd::accepted);
    EXPECT_EQ(screen_text(53, 16, 8), std::string(8, '\xCD'));
    EXPECT_EQ(attr_at(53, 16), colour::window);
    EXPECT_EQ(screen_text(12, 12, 3), "41 ");  // the window stays open for the run
}

// The first value is 2^32, the smallest that is refused, and the second the largest that ten
// digits can write.
TEST(PatternField, DecimalTooBigEmptiesTheFieldAndKeepsTheLastSearch) {
    for (const char* typed : {"4294967296", "9999999999"}) {
        MemoryBackend keys;
        LastSearch last;
        type_into(keys, decimal, (std::string(typed) + "\r").c_str(), last);
        EXPECT_EQ(screen_text(28, 14, 13), "Value too big") << typed;
        EXPECT_EQ(attr_at(28, 14), colour::window);
        EXPECT_EQ(screen_text(33, 12, 11), std::string(11, ' ')) << typed;
        // Emptying the field must blank its characters without losing its colour, checked here on
        // the last cell.
        EXPECT_EQ(attr_at(43, 12), colour::field);
        EXPECT_EQ(cursor_col(), 33);
        // The message is written in the window's colour, so the field's colour has to be active
        // again before the next digit is echoed.
        EXPECT_EQ(console_screen().attribute, colour::field);
        EXPECT_EQ(keys.tones.size(), 1u);
        EXPECT_EQ(last.no_search_yet, 1);
    }
    // After a refusal the same window goes on taking input: the second Enter accepts 12, which is
    // 0x0C, with nothing left of the refused digits.
    MemoryBackend keys;
    keys.type("4294967296\r12\r");
    LastSearch last;
    ASSERT_EQ(enter_pattern(decimal, SearchSettings{}, last), DialogEnd::accepted);
    EXPECT_EQ(pattern_bytes(last), "0C");
    EXPECT_EQ(screen_text(28, 14, 13), "Value too big");  // until "Searching ..." replaces it
    EXPECT_EQ(screen_text(33, 12, 3), "12 ");
}

class PatternEscapeTest : public SessionTest {};

TEST_F(PatternEscapeTest, EscapeRestoresTheScreenAndKeepsThePreviousSearch) {
    open(counting_bytes(600));
    run();
    // Taken as a copy once the first run has used up its keys, so later drawing leaves it
    // unchanged. The next run also stops when its script is used up, which makes the two screens
    // comparable.
    Screen before = console_screen();
    keys.press({key::f2, key::enter});
    keys.type("4142\x1B");
    run();
    EXPECT_TRUE(same_cells(before, console_screen()));
    EXPECT_EQ(session.last_search.no_search_yet, 1);

    // Sets up an earlier search by hand. The digits typed next are abandoned with ESC, so neither
    // the kind nor the text may be overwritten before an Enter is accepted.
    session.last_search.no_search_yet = 0;
    session.last_search.search_kind = InputKind::ascii;
    strcpy(session.last_search.pattern_text, "old");
    keys.press({key::f2, key::f3, key::enter});
    keys.type("77\x1B");
    run();
    EXPECT_EQ(session.last_search.search_kind, InputKind::ascii);
    EXPECT_STREQ(session.last_search.pattern_text, "old");
}
