// The console's cells, cursor and keys, and how a cell shows on a terminal:
// its glyph and its colours.
#include "console/console.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/keys.h"
#include "support/fixture.h"
#include "terminal/terminal_colours.h"

namespace {

// Checks the console's grid of cells and the conversions that turn a cell into what a terminal
// shows. The console tests make a MemoryBackend, which also feeds the keys, then print or clear
// through the console functions and read cells, attributes and cursor back from the shared screen.
// That screen is shared by them all, so a table row that needs a blank grid makes a new backend
// first. The colour and glyph tests need no screen: they call the conversions directly, over
// tables and over whole ranges of bytes.
struct Cursor {
    int col, row;
    bool operator==(const Cursor&) const = default;
};

// Columns and rows count from 1, so the upper left cell is {1, 1}.
Cursor cursor() {
    return {console_screen().cursor_col, console_screen().cursor_row};
}

}  // namespace

// Each row holds its call in a lambda, since the arguments differ in type and number from row to
// row. The formats with an l need a long, hence the L on the numbers.
TEST(Console, PrintsTheFormatsTheProgramUses) {
    struct Case {
        const char* name;
        std::function<void()> print;
        const char* text;
    } cases[] = {
        {"%s", [] { con_print("%s", "DEMO.BIN"); }, "DEMO.BIN"},
        {"%c", [] { con_print("%c", 'x'); }, "x"},
        {"%02x", [] { con_print("%02x", 0x0A); }, "0a"},
        {"%06lx", [] { con_print("%06lx", 0xBEEFL); }, "00beef"},
        {"%06lX", [] { con_print("%06lX", 0xBEEFL); }, "00BEEF"},
        {"%08ld", [] { con_print("%08ld", 51200L); }, "00051200"},
        {"%12s", [] { con_print("%12s", "name"); }, "        name"},
        {"%.2f", [] { con_print("%.2f", 33.333); }, "33.33"},
        {"text and value", [] { con_print("Offset %06lX of %ld", 0x100L, 512L); }, "Offset 000100 of 512"},
    };
    for (const Case& c : cases) {
        MemoryBackend keys;
        move_to(5, 3);
        c.print();
        int length = static_cast<int>(strlen(c.text));
        EXPECT_EQ(screen_text(5, 3, length), c.text) << c.name;
        // The cursor ends on the cell just after the text, so a format that pads, such as %12s,
        // moves it by the padded width.
        EXPECT_EQ(cursor(), (Cursor{5 + length, 3})) << c.name;
    }
}

// The X is there to be overwritten: an untouched cell would still hold it. A zero byte is also
// what ends a C string, so output measured by its string length would lose it and leave the cursor
// at 1.
TEST(Console, PrintsAZeroByteAsACell) {
    MemoryBackend keys;
    move_to(1, 1);
    con_print("%c", 'X');
    move_to(1, 1);
    con_print("%c", '\0');
    EXPECT_EQ(char_at(1, 1), 0x00);
    EXPECT_EQ(cursor(), (Cursor{2, 1}));
}

// In the first row a and b go to columns 10 and 11, which leaves the cursor at 12, and the
// backspace takes it to 11 with the b still in place. A line feed goes down a row but keeps the
// column, so a new line needs a carriage return as well.
TEST(Console, ControlBytesMoveTheCursorAndOthersShowAsGlyphs) {
    struct Case {
        const char* name;
        Cursor start;
        const char* text;
        Cursor end;
        const char* row;  // row 4 afterwards
    } cases[] = {
        {"backspace erases nothing", {10, 4}, "ab\b", {11, 4}, "012345678abBCDEF"},
        {"backspace stops at column 1", {2, 4}, "\b\b\b", {1, 4}, "0123456789ABCDEF"},
        {"carriage return", {10, 4}, "ab\r", {1, 4}, "012345678abBCDEF"},
        {"line feed keeps the column", {10, 4}, "ab\n", {12, 5}, "012345678abBCDEF"},
        {"triangles are glyphs",
         {10, 4},
         "\x1e\x1f",
         {12, 4},
         "012345678\x1e\x1f"
         "BCDEF"},
    };
    for (const Case& c : cases) {
        MemoryBackend keys;
        // A ruler of known characters goes down first, so a cell erased or shifted by a control
        // byte shows up in the row.
        move_to(1, 4);
        con_print("0123456789ABCDEF");
        move_to(c.start.col, c.start.row);
        con_print("%s", c.text);
        EXPECT_EQ(cursor(), c.end) << c.name;
        EXPECT_EQ(screen_text(1, 4, 16), c.row) << c.name;
        EXPECT_EQ(screen_text(1, 5, 16), std::string(16, ' ')) << c.name;
    }
}

// From column 79, a and b fill the row and c wraps to column 1 of row 2. The scroll comes as soon
// as the last cell is written and does not wait for another character.
TEST(Console, WrapsPastColumn80AndScrollsBelowRow25) {
    MemoryBackend keys;
    set_attr(colour::pane);
    move_to(79, 1);
    con_print("abc");
    EXPECT_EQ(screen_text(79, 1, 2), "ab");
    EXPECT_EQ(char_at(1, 2), 'c');
    EXPECT_EQ(cursor(), (Cursor{2, 2}));

    move_to(1, 24);
    con_print("row24");
    move_to(1, 25);
    con_print("row25");
    // The attribute changes before the scroll, so that the new bottom row can be told apart: it is
    // filled in the attribute current at that moment, not in the one used for the rows above.
    set_attr(colour::alert);
    move_to(80, 25);
    con_print("!");  // the last cell: the screen goes up one row
    EXPECT_EQ(screen_text(1, 23, 5), "row24");
    EXPECT_EQ(screen_text(1, 24, 5), "row25");
    EXPECT_EQ(char_at(80, 24), '!');
    EXPECT_EQ(screen_text(79, 1, 2), "  ");  // row 1 went off the top; row 2 took its place
    EXPECT_EQ(char_at(1, 1), 'c');
    for (int col = 1; col <= 80; ++col) {
        EXPECT_EQ(char_at(col, 25), ' ');
        EXPECT_EQ(attr_at(col, 25), colour::alert);
    }
    EXPECT_EQ(cursor(), (Cursor{1, 25}));

    // The earlier scroll left the mark on row 24, so finding it on row 23 proves a second scroll.
    con_print("\n");  // a line feed on row 25 scrolls too
    EXPECT_EQ(char_at(80, 23), '!');
}

// A terminal of another size gives a grid of its size, but never less than
// 80x25: writing wraps, scrolls, clears and saves at the grid's own edges.
TEST(Console, TheGridTakesTheTerminalsSize) {
    // Columns and rows are held to their least values separately: 80x24 becomes 80x25, and 60x30
    // becomes 80x30.
    struct Case {
        int columns, rows;  // the terminal's
        int grid_columns, grid_rows;
    } cases[] = {{120, 40, 120, 40}, {80, 24, 80, 25}, {60, 30, 80, 30}, {200, 60, 200, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
        MemoryBackend keys(c.columns, c.rows);
        const Screen& screen = console_screen();
        ASSERT_EQ(screen.columns, c.grid_columns);
        ASSERT_EQ(screen.rows, c.grid_rows);
        int right = c.grid_columns, bottom = c.grid_rows;
        move_to(right - 1, 1);
        con_print("abc");
        EXPECT_EQ(screen_text(right - 1, 1, 2), "ab");
        EXPECT_EQ(char_at(1, 2), 'c');
        // One column too far is off this grid, however wide it is. The cursor stays at column 2 of
        // row 2, where the wrapped c had left it.
        move_to(right + 1, bottom);
        EXPECT_EQ(cursor(), (Cursor{2, 2}));  // off the grid: ignored
        move_to(1, bottom);
        con_print("last");
        set_attr(colour::alert);
        move_to(right, bottom);
        con_print("!");  // the last cell: the grid goes up one row
        EXPECT_EQ(screen_text(1, bottom - 1, 4), "last");
        EXPECT_EQ(char_at(right, bottom - 1), '!');
        EXPECT_EQ(attr_at(right, bottom), colour::alert);
        move_to(3, 5);
        clear_to_eol();
        EXPECT_EQ(attr_at(right, 5), colour::alert);
        set_attr(colour::window);
        // The fill asks for five columns past the edge and is cut to the last three cells, right -
        // 2 to right. It writes without moving the cursor, which is checked below.
        fill_cells(right - 2, right + 5, 6, 0xB1);  // held to the grid
        EXPECT_EQ(char_at(right - 3, 6), ' ');
        EXPECT_EQ(screen_text(right - 2, 6, 3), "\xB1\xB1\xB1");
        EXPECT_EQ(attr_at(right, 6), colour::window);
        EXPECT_EQ(cursor(), (Cursor{3, 5}));
        // Two bytes for each cell: the character and its attribute. Unlike the fill, a save that
        // reaches past the grid is refused and not cut, so this buffer is large enough for the one
        // that succeeds.
        std::vector<uint8_t> image(2 * right * bottom);
        EXPECT_TRUE(save_cells(1, 1, right, bottom, image.data()));
        EXPECT_FALSE(save_cells(1, 1, right + 1, bottom, image.data()));
        EXPECT_FALSE(save_cells(1, 1, right, bottom + 1, image.data()));
    }
}

// One position past each of the four sides. A refused move keeps the old position and does not go
// to the nearest edge; the corner at 80, 25 is still on the screen.
TEST(Console, OffScreenMovesAreIgnored) {
    MemoryBackend keys;
    move_to(40, 12);
    for (Cursor off : {Cursor{0, 5}, Cursor{81, 5}, Cursor{5, 0}, Cursor{5, 26}}) {
        move_to(off.col, off.row);
        EXPECT_EQ(cursor(), (Cursor{40, 12}));
    }
    move_to(80, 25);
    EXPECT_EQ(cursor(), (Cursor{80, 25}));
}

// Clearing to the end of the row starts on the cursor's own cell: from column 5, "some" keeps its
// four cells and its old attribute. It leaves the cursor in place, while clear_screen puts it back
// at 1, 1.
TEST(Console, ClearsInTheCurrentAttribute) {
    MemoryBackend keys;
    con_print("some text");
    set_attr(colour::window);
    move_to(5, 1);
    clear_to_eol();
    EXPECT_EQ(screen_text(1, 1, 9), "some     ");
    EXPECT_EQ(attr_at(4, 1), colour::plain);
    EXPECT_EQ(attr_at(80, 1), colour::window);
    EXPECT_EQ(cursor(), (Cursor{5, 1}));
    set_attr(colour::header_bar);
    clear_screen();
    EXPECT_EQ(attr_at(1, 1), colour::header_bar);
    EXPECT_EQ(attr_at(80, 25), colour::header_bar);
    EXPECT_EQ(cursor(), (Cursor{1, 1}));
}

// Each row gets its own letter and its own attribute, so a row saved or restored in the wrong
// place would be seen.
TEST(Console, SaveAndRestoreRefuseRectanglesOffTheScreen) {
    MemoryBackend keys;
    for (int row = 1; row <= 25; ++row) {
        move_to(1, row);
        set_attr(static_cast<uint8_t>(row));
        con_print("%c", 'a' + row);
    }
    set_attr(colour::file_message);
    move_to(7, 9);
    // This is a copy and not a reference, so it keeps the cells as they are now while the screen
    // changes.
    Screen before = console_screen();
    struct Rect {
        int left, top, right, bottom;
    } refused[] = {
        {0, 1, 5, 5}, {1, 0, 5, 5}, {1, 1, 81, 5}, {1, 1, 5, 26}, {6, 1, 5, 5}, {1, 6, 5, 5},
    };
    // The first four rectangles reach past one side each; the last two have left past right and
    // top past bottom. The buffer is far smaller than most of them would need, so the refusal has
    // to come before a byte is written, and the 0xAA shows that none was.
    for (const Rect& r : refused) {
        uint8_t buffer[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        EXPECT_FALSE(save_cells(r.left, r.top, r.right, r.bottom, buffer));
        EXPECT_EQ(buffer[0], 0xAA);
        EXPECT_FALSE(restore_cells(r.left, r.top, r.right, r.bottom, buffer));
        EXPECT_TRUE(same_cells(before, console_screen()));
    }
    // The whole screen round trip, two bytes a cell, row by row; the cursor
    // and the attribute stay as they were.
    static uint8_t image[80 * 25 * 2];
    ASSERT_TRUE(save_cells(1, 1, 80, 25, image));
    // Row 1 was written with 'a' + 1 in attribute 1. One row takes 160 bytes, so the letter of row
    // 2 is at index 160.
    EXPECT_EQ(image[0], 'b');
    EXPECT_EQ(image[1], 1);
    EXPECT_EQ(image[80 * 2], 'c');
    EXPECT_EQ(cursor(), (Cursor{7, 9}));
    clear_screen();
    // The cursor is moved away from both its old place and the corner, so that the restore can be
    // seen to leave it alone.
    move_to(3, 3);
    ASSERT_TRUE(restore_cells(1, 1, 80, 25, image));
    EXPECT_TRUE(same_cells(before, console_screen()));
    EXPECT_EQ(cursor(), (Cursor{3, 3}));
    EXPECT_EQ(console_screen().attribute, colour::file_message);
}

// A key without a character comes in two reads, so a caller that gets 0 has to read once more to
// know which key it was. The letter after it takes a single read.
TEST(Console, ReadCharGivesAFunctionKeyAsZeroThenItsScanCode) {
    MemoryBackend keys;
    keys.press({key::f1, key_for_char('a')});
    EXPECT_EQ(read_char(), 0);
    EXPECT_TRUE(key_waiting());  // the second half is waiting even with nothing more typed
    EXPECT_EQ(read_char(), 0x3B);
    EXPECT_EQ(read_char(), 'a');
    EXPECT_FALSE(key_waiting());
    EXPECT_GE(keys.presents, 2);  // the screen is shown before each wait
}

// Asking twice shows that the first look did not take the key away; read_key still gets it.
TEST(Console, KeyWaitingLeavesTheKeyForReadKey) {
    MemoryBackend keys;
    EXPECT_FALSE(key_waiting());
    keys.type_ahead(key::up);
    EXPECT_TRUE(key_waiting());
    EXPECT_TRUE(key_waiting());
    EXPECT_EQ(read_key(), key::up);
    EXPECT_FALSE(key_waiting());
}

// The PC order of colours has red and blue the other way round from a terminal's, so ground 4
// becomes 1 and text 14 becomes 11. With 8 colours a bright text loses its bright bit and turns
// bold: 0x2F gives 7 on 2, bold. Where that would give text in its own ground's colour another is
// taken: 0x19 would be 4 on 4 and becomes 6 on 4. With no colours both numbers are -1, and bold,
// reverse and underline carry the difference.
TEST(TerminalColours, PcColoursBecomeTerminalColours) {
    struct Case {
        uint8_t attribute;
        int colours;
        TerminalStyle style;
    } cases[] = {
        {0x2F, 256, {15, 2, false, false}},     {0x1F, 16, {15, 4, false, false}},
        {0x4E, 16, {11, 1, false, false}},      {0x08, 16, {8, 0, false, false}},
        {0x74, 16, {1, 7, false, false}},       {0x19, 16, {12, 4, false, false}},
        {0x2F, 8, {7, 2, true, false}},         {0x4E, 8, {3, 1, true, false}},
        {0x08, 8, {7, 0, false, false}},        {0x70, 8, {0, 7, false, false}},
        {0x19, 8, {6, 4, false, false}},        {0x7F, 8, {0, 7, false, false}},
        {0xC0, 8, {0, 1, false, false}},        {0x2F, 0, {-1, -1, true, true}},
        {0x07, 0, {-1, -1, false, false}},      {0x70, 0, {-1, -1, false, true}},
        {0x1F, 0, {-1, -1, true, false}},       {0x19, 0, {-1, -1, false, false}},
        {0x78, 0, {-1, -1, false, true, true}}, {0x3F, 16, {15, 6, false, false}},
        {0x3F, 0, {-1, -1, true, false, true}}, {0x60, 16, {0, 3, false, false}},
        {0x60, 0, {-1, -1, false, true, true}}, {0x1C, 16, {9, 4, false, false}},
        {0x1C, 8, {1, 4, true, false}},         {0x1C, 0, {-1, -1, false, false, true}},
    };
    for (const Case& c : cases) {
        TerminalStyle style = style_for_attribute(c.attribute, c.colours);
        EXPECT_EQ(style.foreground, c.style.foreground) << std::hex << int(c.attribute) << " " << c.colours;
        EXPECT_EQ(style.background, c.style.background) << std::hex << int(c.attribute) << " " << c.colours;
        EXPECT_EQ(style.bold, c.style.bold) << std::hex << int(c.attribute) << " " << c.colours;
        EXPECT_EQ(style.reverse, c.style.reverse) << std::hex << int(c.attribute) << " " << c.colours;
        EXPECT_EQ(style.underline, c.style.underline) << std::hex << int(c.attribute) << " " << c.colours;
    }
    // Sixteen different results from sixteen colours: no two PC colours may fall together.
    std::set<int> shown;
    for (int colour = 0; colour < 16; ++colour) shown.insert(terminal_colour(colour));
    EXPECT_EQ(shown.size(), 16u);
    // On 8 colours no bright text is drawn in its own ground's colour, where
    // a terminal that does not brighten bold would show nothing of it.
    for (int attribute = 0; attribute < 256; ++attribute) {
        TerminalStyle style = style_for_attribute(static_cast<uint8_t>(attribute), 8);
        // Bit 8 is what makes the text bright. Attributes without it are passed over, since equal
        // text and ground, as in 0x11, are then what was asked for.
        if ((attribute & 8) == 0) continue;
        EXPECT_NE(style.foreground, style.background) << std::hex << attribute;
    }
}

// Without colours, each pair of attributes the screen sets side by side
// must still look different; where blank cells of the two meet (a field's
// end in its window), they must differ too, and bold does not show on a blank.
TEST(TerminalColours, WithoutColoursNeighboursStillDiffer) {
    // blanks is true where empty cells of the two can touch, which asks for the stricter check
    // below.
    struct Pair {
        uint8_t one, other;
        bool blanks;
        const char* where;
    } pairs[] = {
        {0x2F, 0x1F, true, "cursor cell in a pane"},
        {0x1F, 0x19, false, "active and inactive pane titles"},
        {0x78, 0x2F, true, "field in a dialog"},
        {0x78, 0x1F, true, "field in the file window"},
        {0x4F, 0x1F, true, "edited byte in a pane"},
        {0x4E, 0x1F, true, "prompt over a pane"},
        {0x2F, 0x07, true, "dialog over the backdrop"},
        {0x70, 0x07, true, "bar beside the backdrop"},
        {0x28, 0x2F, false, "options beside labels"},
        {0x3F, 0x1F, true, "selected byte beside one not selected"},
        {0x3F, 0x2F, true, "cursor cell inside the selection"},
        {0x60, 0x2F, false, "cursor cell on a match"},
        {0x60, 0x1F, false, "match beside the page"},
        {0x60, 0x3F, false, "match beside the selection"},
        {0x1C, 0x1F, false, "differing byte beside the page"},
        {0x1C, 0x3F, false, "differing byte beside a selected one"},
        {0x1C, 0x2F, false, "cursor cell beside a differing byte"},
        {0x1C, 0x60, false, "differing byte beside a match"},
    };
    for (const Pair& pair : pairs) {
        TerminalStyle one = style_for_attribute(pair.one, 0), other = style_for_attribute(pair.other, 0);
        // Reverse and underline show on an empty cell, bold does not. 0x2F and 0x1F differ in
        // reverse and pass either way, whereas 0x1F and 0x19 differ in bold alone and pass just
        // because their titles are text.
        bool blanks_differ = one.reverse != other.reverse || one.underline != other.underline;
        EXPECT_TRUE(blanks_differ || (!pair.blanks && one.bold != other.bold)) << pair.where;
    }
}

// Each row is checked in both directions.
TEST(Cp437, KnownGlyphs) {
    struct Case {
        uint8_t byte;
        char32_t character;
    } cases[] = {
        {0x01, U'☺'}, {0x1E, U'▲'}, {0x1F, U'▼'}, {0x7F, U'⌂'},      {0x80, U'Ç'}, {0xB0, U'░'},
        {0xB1, U'▒'}, {0xBA, U'║'}, {0xC9, U'╔'}, {0xCB, U'╦'},      {0xCD, U'═'}, {0xE1, U'ß'},
        {0xFA, U'·'}, {0xFB, U'√'}, {0xFE, U'■'}, {0xFF, U'\u00A0'}, {'A', U'A'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cp437_to_unicode(c.byte), c.character) << std::hex << int(c.byte);
        EXPECT_EQ(unicode_to_cp437(c.character), c.byte) << std::hex << int(c.byte);
    }
    // A character with no byte gives -1. So does U+0000, which means that text coming in cannot
    // produce byte 0 this way.
    EXPECT_EQ(unicode_to_cp437(U'€'), -1);
    EXPECT_EQ(unicode_to_cp437(U'\0'), -1);
    // What is drawn differs from what is converted: 0xFF converts to a no-break space but is drawn
    // as a plain one, and byte 0 is drawn as a space too.
    EXPECT_EQ(cp437_glyph(0x00), U' ');
    EXPECT_EQ(cp437_glyph(0xFF), U' ');
}

// Every cell must reach the terminal as one printable, one-column character.
TEST(Cp437, AllBytesDistinctAndPrintable) {
    // iswprint and wcwidth answer by the current locale, and the plain C one may not know the box
    // and letter glyphs. uselocale changes it for this thread alone.
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    ASSERT_NE(utf8, locale_t(nullptr));
    locale_t previous = uselocale(utf8);
    std::set<char32_t> characters;
    for (int byte = 0; byte < 256; ++byte) {
        // The set takes the converted characters, not the glyphs: 0x00 and 0xFF are both drawn as
        // a space and would count as one.
        characters.insert(cp437_to_unicode(static_cast<uint8_t>(byte)));
        auto glyph = static_cast<wchar_t>(cp437_glyph(static_cast<uint8_t>(byte)));
        // EXPECT and not ASSERT inside the loop, because leaving the test here would skip putting
        // the old locale back.
        EXPECT_TRUE(iswprint(glyph)) << std::hex << byte;
        EXPECT_EQ(wcwidth(glyph), 1) << std::hex << byte;
        char stand_in = cp437_ascii(static_cast<uint8_t>(byte));
        EXPECT_TRUE(stand_in >= 0x20 && stand_in < 0x7F) << std::hex << byte;
    }
    // The old locale goes back first, since a locale must not be freed while the thread still uses
    // it.
    uselocale(previous);
    freelocale(utf8);
    EXPECT_EQ(characters.size(), 256u);
}
