// The main screen as start-up leaves it, the header fields and the scroll
// marker's arithmetic.
#include "screen/main_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "screen/page_geometry.h"
#include "support/fixture.h"
#include "support/view_checks.h"
#include "viewer/movement.h"

namespace {

// Glyphs beyond ASCII as placeholders, so the golden screen reads as text.
char picture_char(uint8_t character) {
    // A placeholder can also stand for itself: the dots in the Ascii pane are 0xFA, the one in
    // GAME.SAV is a full stop. 0x7F needs a case of its own because the range test at the end
    // stops before it.
    switch (character) {
        case 0xB1: return '%';
        case 0xB0: return ':';
        case 0xFE: return '#';
        case 0xFA: return '.';
        case 0x7F: return '~';
        case 0x1E: return '^';
        case 0x1F: return 'v';
        case 0xC9: return '[';
        case 0xBB: return ']';
        case 0xC8: return '{';
        case 0xBC: return '}';
        case 0xCD: return '=';
        case 0xBA: return '|';
    }
    // A glyph without a placeholder becomes '?', which no golden row holds, so it fails the
    // comparison instead of passing for something else.
    return character >= 0x20 && character < 0x7F ? static_cast<char>(character) : '?';
}

char picture_attr(uint8_t attribute) {
    // Case labels must differ in value, so a colour that shares its value with a listed one comes
    // out under that one's letter: the cursor cell, columns 12 and 13 of row 5, reads G like a
    // window.
    switch (attribute) {
        case colour::backdrop: return 'b';             // backdrop
        case colour::shadow: return 's';               // shadow
        case colour::pane: return 'W';                 // white on blue
        case colour::inactive_pane_title: return 'l';  // light blue on blue
        case colour::window: return 'G';               // white on green
        case colour::parked_cursor: return 'g';        // green on green
        case colour::header_bar: return '-';           // bar
        case colour::header_value: return 'r';         // red on grey
        case colour::header_label: return 'd';         // dark grey on grey
    }
    // No golden row holds '?', so a colour outside the list shows up as a mismatch.
    return '?';
}

// Rows and columns count from 1. The flag chooses which half of a cell goes to map, so it has to
// agree with the map given: true with picture_attr, false with picture_char.
std::string picture_row(int row, char (*map)(uint8_t), bool attributes) {
    std::string text;
    // Stops at the classic width even when the terminal is wider, so one set of golden rows serves
    // both sizes.
    for (int col = 1; col <= least_columns; ++col) {
        const Cell& cell = console_screen().at(col, row);
        text += map(attributes ? cell.attribute : cell.character);
    }
    return text;
}

// A 300-byte save file: a first row of bytes that need the dot, blank, 0x7F
// and lower-case hexadecimal, then letters.
std::vector<uint8_t> game_save() {
    // The first four bytes spell SAVE. 0x00, 0x01, 0x1F and those from 0x80 up need the dot, 0x20
    // is the blank, and 0xAB or 0xFE would show upper-case digits if the panes used them.
    std::vector<uint8_t> bytes = {0x53, 0x41, 0x56, 0x45, 0x00, 0x01, 0x1F, 0x20,
                                  0x41, 0x7F, 0x80, 0xAB, 0xFE, 0xFF, 0x0D, 0x0A};
    // 16 + 284 = 300 bytes, more than the 256 of a page, so the first page is full. As 16 does not
    // divide 26, each row starts at another letter: A at offset 10 hex, Q at 20, G at 30.
    for (int k = 0; k < 284; ++k) bytes.push_back(static_cast<uint8_t>('A' + k % 26));
    return bytes;
}

// What the user sees when the program first waits for a key.
const char* const golden_chars[least_rows] = {
    "                                  Pemrod v1.0a                                  ",
    "  Offset 000000 / 00000000       Filename     GAME.SAV       Filesize 00000300  ",
    "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    "%[======]%[=Hexadecimal====================================]%[=Ascii==========]%",
    "%^000000|%|53 41 56 45 00 01 1f 20 41 7f 80 ab fe ff 0d 0a |%|SAVE... A~......|%",
    "%#000010|%|41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 |%|ABCDEFGHIJKLMNOP|%",
    "%:000020|%|51 52 53 54 55 56 57 58 59 5a 41 42 43 44 45 46 |%|QRSTUVWXYZABCDEF|%",
    "%:000030|%|47 48 49 4a 4b 4c 4d 4e 4f 50 51 52 53 54 55 56 |%|GHIJKLMNOPQRSTUV|%",
    "%:000040|%|57 58 59 5a 41 42 43 44 45 46 47 48 49 4a 4b 4c |%|WXYZABCDEFGHIJKL|%",
    "%:000050|%|4d 4e 4f 50 51 52 53 54 55 56 57 58 59 5a 41 42 |%|MNOPQRSTUVWXYZAB|%",
    "%:000060|%|43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 51 52 |%|CDEFGHIJKLMNOPQR|%",
    "%:000070|%|53 54 55 56 57 58 59 5a 41 42 43 44 45 46 47 48 |%|STUVWXYZABCDEFGH|%",
    "%:000080|%|49 4a 4b 4c 4d 4e 4f 50 51 52 53 54 55 56 57 58 |%|IJKLMNOPQRSTUVWX|%",
    "%:000090|%|59 5a 41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e |%|YZABCDEFGHIJKLMN|%",
    "%:0000A0|%|4f 50 51 52 53 54 55 56 57 58 59 5a 41 42 43 44 |%|OPQRSTUVWXYZABCD|%",
    "%:0000B0|%|45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 51 52 53 54 |%|EFGHIJKLMNOPQRST|%",
    "%:0000C0|%|55 56 57 58 59 5a 41 42 43 44 45 46 47 48 49 4a |%|UVWXYZABCDEFGHIJ|%",
    "%:0000D0|%|4b 4c 4d 4e 4f 50 51 52 53 54 55 56 57 58 59 5a |%|KLMNOPQRSTUVWXYZ|%",
    "%:0000E0|%|41 42 43 44 45 46 47 48 49 4a 4b 4c 4d 4e 4f 50 |%|ABCDEFGHIJKLMNOP|%",
    "%v0000F0|%|51 52 53 54 55 56 57 58 59 5a 41 42 43 44 45 46 |%|QRSTUVWXYZABCDEF|%",
    "%{======}%{================================================}%{================}%",
    "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%",
    " F1 Mode  F2 Search  F3 Repeat  F4 Status  F5 Goto  F6 Shell  F7 Help  ESC Quit ",
    "                                                                                ",
};

// The letters of picture_attr, cell for cell under golden_chars. Each pane casts a shadow one
// column right and one row down: the offset pane spans columns 2 to 9 and rows 4 to 21, so its
// shadow fills column 10 from row 5 and columns 3 to 10 of row 22. The Ascii title is l because
// the hexadecimal pane is the active one at start-up, and the single g in row 25 is the parked
// cursor.
const char* const golden_attrs[least_rows] = {
    "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
    "--dddddd-rrrrrr-d-rrrrrrrr-------dddddddd-rrrrrrrrrrrr-------dddddddd-rrrrrrrr--",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bWWWWWWWWbWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWbWWlllllWWWWWWWWWWWb",
    "bWWWWWWWWsWGGWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWGWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bWWWWWWWWsWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWsWWWWWWWWWWWWWWWWWWs",
    "bbssssssssbssssssssssssssssssssssssssssssssssssssssssssssssssbssssssssssssssssss",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "-rr-dddd--rr-dddddd--rr-dddddd--rr-dddddd--rr-dddd--rr-ddddd--rr-dddd--rrr-dddd-",
    "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGgG",
};

class MainScreen : public SessionTest {};

}  // namespace

// With no key queued, run() ends at the first wait for one, which is the moment the golden rows
// picture.
TEST_F(MainScreen, StartUpDrawsTheWholeScreen) {
    open(game_save(), "GAME.SAV");
    ASSERT_TRUE(run());
    for (int row = 1; row <= least_rows; ++row) {
        // A golden row of the wrong length is a slip in the table, not in the drawing, so it stops
        // the test before anything is compared with it.
        ASSERT_EQ(strlen(golden_chars[row - 1]), 80u);
        ASSERT_EQ(strlen(golden_attrs[row - 1]), 80u);
        EXPECT_EQ(picture_row(row, picture_char, false), golden_chars[row - 1])
            << "characters of row " << row;
        EXPECT_EQ(picture_row(row, picture_attr, true), golden_attrs[row - 1]) << "attributes of row " << row;
    }
    EXPECT_EQ(console_screen().cursor_col, 79);
    EXPECT_EQ(console_screen().cursor_row, 25);
    EXPECT_TRUE(keys.tones.empty());
}

// With the classic screen kept, a larger terminal shows the same screen in
// its top-left corner; the rest stays as the terminal clears it.
TEST_F(MainScreen, ClassicScreenOnALargerTerminalDrawsTheSameScreen) {
    MemoryBackend large(120, 40);
    set_page_options({.classic = true});
    open(game_save(), "GAME.SAV");
    bool ran = run();
    // The options outlive the session, and a failed ASSERT returns from the test at once. So the
    // result is kept in ran and the options are put back first, or a failure here would leave the
    // classic screen set for the tests after it.
    set_page_options({});
    ASSERT_TRUE(ran);
    for (int row = 1; row <= least_rows; ++row) {
        EXPECT_EQ(picture_row(row, picture_char, false), golden_chars[row - 1])
            << "characters of row " << row;
        EXPECT_EQ(picture_row(row, picture_attr, true), golden_attrs[row - 1]) << "attributes of row " << row;
    }
    // Rows 1 to 25 are checked from column 81, the rows below from column 1: 120 * 40 - 80 * 25 =
    // 2800 cells that must still be plain blanks.
    for (int row = 1; row <= 40; ++row)
        for (int col = row <= least_rows ? least_columns + 1 : 1; col <= 120; ++col)
            ASSERT_EQ(console_screen().at(col, row), (Cell{' ', colour::plain})) << col << "," << row;
    EXPECT_EQ(console_screen().cursor_col, 79);
    EXPECT_EQ(console_screen().cursor_row, 25);
}

TEST_F(MainScreen, OneByteFileDrawsNoMarker) {
    open({0x41});
    ASSERT_TRUE(run());
    EXPECT_EQ(position_mismatch(0, 1), "");
    EXPECT_EQ(screen_text(3, 5, 6), "000000");
    // The file's single byte lies in the first row, so the second row has no offset to label.
    EXPECT_EQ(screen_text(3, 6, 6), "      ");
}

// The track has 14 rows, 6 to 19, and the row is 6 plus the whole part of offset * 14 / size: 1 of
// 3 gives 4.67 and row 10. Rounding shows where the quotient is whole: 23 of 46 is exactly 7 on
// paper but expects row 12, while 25600 of 51200, also 7, expects row 13. An integer division
// would give 13 for both. A quotient rounded up to 14 would mean row 20, where the down arrow
// stands, so the last byte has to be held at 19.
TEST(MarkerRow, SinglePrecisionRowsAtTheBoundaries) {
    struct Case {
        int32_t offset, size;
        int row;
    } cases[] = {
        {0, 1, 6},
        {0, 51200, 6},
        {1, 2, 13},
        {1, 3, 10},
        {2, 3, 15},
        {12, 13, 18},
        {13, 14, 19},
        {22, 46, 12},
        {23, 46, 12},
        {24, 46, 13},
        {255, 256, 19},
        {299, 300, 19},
        {25600, 51200, 13},
        {3657, 51200, 6},
        {51199, 51200, 19},
        // --large: t is exact for 16 MiB; 12,056,526 bytes is the first size
        // whose last byte rounds to t = 14.
        {8388608, 16777216, 13},
        {16777215, 16777216, 19},
        {1198372, 16777216, 6},
        {1198373, 16777216, 7},
        {12056525, 12056526, 19},
    };
    for (const Case& c : cases)
        EXPECT_EQ(marker_row(c.offset, c.size), c.row) << c.offset << " of " << c.size;
}

// Tries each size up to 51200 with its first and last byte, the two ends of the track.
TEST(MarkerRow, StaysOnTheTrackForEverySize) {
    for (int32_t size = 1; size <= 51200; ++size) {
        ASSERT_EQ(marker_row(0, size), 6) << size;
        int last_row = marker_row(size - 1, size);
        ASSERT_GE(last_row, 6) << size;
        ASSERT_LE(last_row, 19) << size;
        // The last byte reaches the bottom row once (size - 1) * 14 / size is at least 13, which
        // takes 14 bytes. With 13 bytes it is 12.92, so row 18.
        if (size >= 14) {
            ASSERT_EQ(last_row, 19) << size;
        }
    }
}

// Goes on from where the test above stops up to 2^24, the limit up to which single precision holds
// every whole number exactly.
TEST(MarkerRow, StaysOnTheTrackForEveryLargeSize) {
    // Over 16 million sizes are tried, so misses are counted and reported once instead of checked
    // one by one. A last row off the track adds to both counts.
    int32_t off_track = 0, last_not_19 = 0;
    for (int32_t size = 51201; size <= 16777216; ++size) {
        int row = marker_row(size - 1, size);
        if (row < 6 || row > 19) ++off_track;
        if (row != 19) ++last_not_19;
        if (marker_row(0, size) != 6) ++off_track;
    }
    EXPECT_EQ(off_track, 0);
    EXPECT_EQ(last_not_19, 0);
}

// In a file of 46 bytes the marker changes rows between offsets 23 and 24, from 12 to 13, so a
// single step must clear the old row and draw the new one.
TEST_F(MainScreen, MarkerMovesBetweenRowsLeavingOne) {
    std::vector<uint8_t> bytes = counting_bytes(46);
    open(bytes);
    view_at(session, 23);
    ASSERT_TRUE(run());
    EXPECT_EQ(position_mismatch(23, 46), "");
    EXPECT_EQ(char_at(2, 12), 0xFE);
    // The right arrow as its raw code, scan code 4D with a zero character byte.
    keys.press(0x4D00);
    ASSERT_TRUE(run());
    EXPECT_EQ(session.view.cursor_offset, 24);
    EXPECT_EQ(position_mismatch(24, 46), "");
    EXPECT_EQ(char_at(2, 13), 0xFE);
}

// Calls update_position directly, with no run(), since open() has already drawn the page. Offsets
// 0 and 1 of 300 both fall on row 6, so the track needs no write.
TEST_F(MainScreen, SameRowMoveLeavesTheTrackAlone) {
    open(counting_bytes(300));
    // Marks on the track show any write to it.
    set_attr(colour::scroll_bar);
    for (int row = 7; row <= 19; ++row) {
        move_to(2, row);
        con_print("X");
    }
    // The arguments are the new offset, the old one and the file's size.
    update_position(1, 0, 300);
    for (int row = 7; row <= 19; ++row) EXPECT_EQ(char_at(2, row), 'X') << row;
    EXPECT_EQ(char_at(2, 6), 0xFE);
    EXPECT_EQ(screen_text(10, 2, 17), "000001 / 00000001");
    // The console's current colour must come out as it was set before the call, because later
    // prints would take on whatever is left there.
    EXPECT_EQ(console_screen().attribute, colour::scroll_bar);
}

// The offset is six lower-case hexadecimal digits, then eight decimal ones; the size is eight
// decimal digits, padded with zeros. 51199 is c7ff.
TEST_F(MainScreen, HeaderFieldFormats) {
    open(counting_bytes(51200), "LONGNAME.DATA");
    EXPECT_EQ(screen_text(43, 2, 13), "LONGNAME.DATA");  // wider than the field: written whole
    EXPECT_EQ(screen_text(71, 2, 8), "00051200");
    update_position(255, 0, 51200);
    EXPECT_EQ(screen_text(10, 2, 6), "0000ff");
    EXPECT_EQ(screen_text(19, 2, 8), "00000255");
    update_position(51199, 255, 51200);
    EXPECT_EQ(screen_text(10, 2, 6), "00c7ff");
    EXPECT_EQ(screen_text(19, 2, 8), "00051199");
    // The digits and the slash between them differ in colour, so an update that painted the whole
    // stretch in one colour would fail here.
    EXPECT_EQ(attr_at(10, 2), colour::header_value);
    EXPECT_EQ(attr_at(17, 2), colour::header_label);
}

// A small file is open and the header functions are handed the large size, so the test needs no 16
// MiB of data. 16777215 is the last offset that fits six hexadecimal digits, and it fills all
// eight decimal places.
TEST_F(MainScreen, HeaderFieldsHoldTheLastByteOf16MiB) {
    open(counting_bytes(300));
    show_header(0, "BIG.BIN", 16777216);
    EXPECT_EQ(screen_text(71, 2, 8), "16777216");
    update_position(16777215, 0, 16777216);
    EXPECT_EQ(screen_text(10, 2, 17), "ffffff / 16777215");
    // The marker has gone to the bottom row, its old row is plain track again, and the down arrow
    // below it is untouched.
    EXPECT_EQ(char_at(2, 19), 0xFE);
    EXPECT_EQ(char_at(2, 6), 0xB0);
    EXPECT_EQ(char_at(2, 20), 0x1F);
}

// Each width holds the largest offset of the files it is chosen for, and
// the next size up takes the next width: End, the last row's label, the
// header, F5 100 and F8 to the last byte agree at each edge.
TEST_F(MainScreen, OffsetsWidenAtEachEdge) {
    struct Case {
        int64_t size;
        const char* header;  // from column 3 of row 2, the cursor on the last byte
        const char* label;   // of the last row
    } cases[] = {
        {int64_t{1} << 24, "Offset ffffff / 16777215 ", "FFFFF0"},
        {(int64_t{1} << 24) + 1, "Offset 01000000 / 16777216 ", "01000000"},
        {int64_t{1} << 32, "Offset ffffffff / 4294967295 ", "FFFFFFF0"},
        {(int64_t{1} << 32) + 1, "Offset 0100000000 / 4294967296 ", "0100000000"},
        {int64_t{1} << 40, "Offset ffffffffff / 1099511627775 ", "FFFFFFFFF0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // A fresh session, or the view of the last case, on its last byte, would carry over into
        // the next file.
        session = Session{};
        open_sparse(c.size, {});
        std::string header = c.header;
        // Six digits start at column 3. Eight or ten start at column 2, as their pane begins one
        // column further left.
        int label_col = c.size <= int64_t{1} << 24 ? 3 : 2;
        // The last byte's row within its page of 256, the first row being screen row 5. For 2^24
        // bytes, 255 / 16 = 15 gives row 20; one byte more starts a new page and gives row 5.
        int row = static_cast<int>((c.size - 1) % 256 / 16) + 5;
        keys.press(key::end);
        run();
        EXPECT_EQ(screen_text(3, 2, static_cast<int>(header.size())), header);
        EXPECT_EQ(screen_text(label_col, row, static_cast<int>(strlen(c.label))), c.label);
        // Back to the start before each way of getting there, or a jump that did nothing would
        // still find the cursor on the last byte.
        keys.press(key::home);
        keys.press({key::f5, key_for_char('1'), key_for_char('0'), key_for_char('0'), key::enter});
        run();
        EXPECT_EQ(session.view.cursor_offset, c.size - 1);
        // Takes the hexadecimal digits out of the expected header: they start after the seven
        // characters of "Offset " and run to the next space, as in 01000000.
        std::string last = header.substr(7, header.find(' ', 7) - 7);
        keys.press(key::home);
        keys.press(key::f8);
        for (char digit : last) keys.press(key_for_char(static_cast<uint8_t>(digit)));
        keys.press(key::enter);
        run();
        EXPECT_EQ(session.view.cursor_offset, c.size - 1);
        // Ends each case as a test of its own would end. gtest calls TearDown again after the
        // body, so it must bear being repeated.
        TearDown();
    }
}

// The columns each width of the offsets gives the panes and the header's
// fields on a page of 16 bytes a row, as the screens above show them.
TEST(PageGeometry, EachWidthOfTheOffsetsPlacesThePanesAndTheHeader) {
    // A Frame lists left, top, right, bottom. With ten digits the offset pane grows to column 12
    // and the bytes start at 14, not 12; the last byte's digits then end at 14 + 3 * 15 + 1 = 60,
    // right against the frame at 61, so the character pane can stay at 62. In the header, a size
    // of 13 decimal digits from column 68 ends exactly at column 80, which is why the name and
    // size fields move left.
    struct Case {
        int64_t size;
        Frame offset_pane, hex_pane, char_pane;
        int label_col, first_hex_col, first_char_col;
        int slash_col, decimal_col, name_label_col, name_col, size_label_col, size_col;
    } cases[] = {
        {51200, {2, 4, 9, 21}, {11, 4, 60, 21}, {62, 4, 79, 21}, 3, 12, 63, 17, 19, 34, 43, 62, 71},
        {(int64_t{1} << 24) + 1,
         {1, 4, 10, 21},
         {11, 4, 60, 21},
         {62, 4, 79, 21},
         2,
         12,
         63,
         19,
         21,
         34,
         43,
         62,
         71},
        {int64_t{1} << 32,
         {1, 4, 10, 21},
         {11, 4, 60, 21},
         {62, 4, 79, 21},
         2,
         12,
         63,
         19,
         21,
         34,
         43,
         62,
         71},
        {int64_t{1} << 40,
         {1, 4, 12, 21},
         {13, 4, 61, 21},
         {62, 4, 79, 21},
         2,
         14,
         63,
         21,
         23,
         37,
         46,
         59,
         68},
    };
    // Flattens a Frame into a vector, so that a mismatch prints all four numbers side by side.
    auto corners = [](const Frame& f) { return std::vector<int>{f.left, f.top, f.right, f.bottom}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        PageGeometry g = page_geometry_for(c.size);
        EXPECT_EQ(corners(g.offset_pane), corners(c.offset_pane));
        EXPECT_EQ(corners(g.hex_pane), corners(c.hex_pane));
        EXPECT_EQ(corners(g.char_pane), corners(c.char_pane));
        EXPECT_EQ((std::vector<int>{g.label_col, g.first_hex_col, g.first_char_col}),
                  (std::vector<int>{c.label_col, c.first_hex_col, c.first_char_col}));
        EXPECT_EQ((std::vector<int>{g.slash_col, g.decimal_col, g.name_label_col, g.name_col,
                                    g.size_label_col, g.size_col}),
                  (std::vector<int>{c.slash_col, c.decimal_col, c.name_label_col, c.name_col,
                                    c.size_label_col, c.size_col}));
        // These do not depend on the file's size: each width keeps the 80 by 25 page, the legend
        // in row 24 and the cursor parked at column 79 of row 25.
        EXPECT_EQ((std::vector<int>{g.columns, g.lines, g.legend_row, g.park_col, g.park_row}),
                  (std::vector<int>{80, 25, 24, 79, 25}));
    }
}
