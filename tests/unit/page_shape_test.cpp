// The page takes the whole terminal: more rows when taller, more bytes a
// row when wider, and the options that keep or set the shape.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "console/keys.h"
#include "screen/page_geometry.h"
#include "support/fixture.h"
#include "support/journal_session.h"

namespace {

struct ShapeCase {
    int columns, lines;
    PageOptions options;
    int bytes_per_row, rows;
};

TEST(PageShape, GrowsWithTheTerminalAndTheOptions) {
    const ShapeCase cases[] = {
        {80, 25, {}, 16, 16},         {80, 24, {}, 16, 16},           {111, 30, {}, 16, 21},
        {112, 25, {}, 24, 16},        {120, 40, {}, 24, 31},          {200, 60, {}, 40, 51},
        {200, 60, {true, 0}, 16, 16}, {200, 60, {false, 16}, 16, 51}, {120, 40, {false, 64}, 24, 31},
        {80, 25, {false, 8}, 8, 16},
    };
    for (const ShapeCase& c : cases) {
        PageShape shape = page_shape_for(c.columns, c.lines, c.options);
        EXPECT_EQ(shape.bytes_per_row, c.bytes_per_row) << c.columns << "x" << c.lines;
        EXPECT_EQ(shape.rows, c.rows) << c.columns << "x" << c.lines;
    }
}

// What a size shows: where the first hexadecimal and character cells of a
// row stand, and the legend's last entry.
struct Screenful {
    int columns, lines;
    int bytes_per_row, rows;
    int first_hex_col, first_char_col;
    const char* legend_tail;
};

class WholeTerminal : public JournalTest, public ::testing::WithParamInterface<Screenful> {
   protected:
    void TearDown() override {
        JournalTest::TearDown();
        set_page_options({});
    }
};

class WholeTerminalResize : public JournalTest {};

std::string hex_of(int byte) {
    char text[3];
    snprintf(text, sizeof text, "%02x", byte & 0xFF);
    return text;
}
std::string label_of(int offset) {
    char text[7];
    snprintf(text, sizeof text, "%06X", offset);
    return text;
}

TEST_P(WholeTerminal, ShowsAPageOfItsShapeAndMovesByIt) {
    const Screenful& s = GetParam();
    attach_at(s.columns, s.lines);
    start(counting_bytes(20000));
    MemoryBackend& terminal = keys;
    ASSERT_TRUE(run());
    int page = s.bytes_per_row * s.rows;
    const PageGeometry& g = page_geometry();
    EXPECT_EQ(g.bytes_per_row, s.bytes_per_row);
    EXPECT_EQ(g.rows, s.rows);
    EXPECT_EQ(g.first_hex_col, s.first_hex_col);
    EXPECT_EQ(g.first_char_col, s.first_char_col);
    EXPECT_EQ(g.legend_row, s.lines - 1) << "the legend on the second-last row";
    int last_row = 5 + s.rows - 1;
    EXPECT_EQ(screen_text(g.label_col, last_row, 6), label_of(page - s.bytes_per_row));
    EXPECT_EQ(screen_text(s.first_hex_col + 3 * (s.bytes_per_row - 1), last_row, 2), hex_of(page - 1));
    std::string legend = screen_text(1, g.legend_row, s.columns);
    size_t tail = strlen(s.legend_tail);
    EXPECT_EQ(legend.substr(legend.find_last_not_of(' ') + 1 - tail, tail), s.legend_tail);

    // A page down moves by the page shown, Down by a row.
    terminal.press({key::page_down, key::down});
    ASSERT_TRUE(run());
    EXPECT_EQ(session.view.cursor_offset, page + s.bytes_per_row);
    EXPECT_EQ(screen_text(g.label_col, 5, 6), label_of(page));
    EXPECT_EQ(screen_text(s.first_hex_col, 6, 2), hex_of(page + s.bytes_per_row));

    // Typing lands on the byte under the cursor, at the end of a row too.
    for (int col = 1; col < s.bytes_per_row; ++col) terminal.press(key::right);
    terminal.press(key::insert);
    terminal.type("5a");
    terminal.press(key::insert);
    ASSERT_TRUE(run());
    std::vector<uint8_t> expected = counting_bytes(20000);
    int edited = page + 2 * s.bytes_per_row - 1;
    expected[edited] = 0x5A;
    EXPECT_EQ(file_bytes(), expected);
    EXPECT_EQ(screen_text(s.first_hex_col + 3 * (s.bytes_per_row - 1), 6, 2), "5a");

    // A selection from the end of one row into the next, filled.
    terminal.press({key::ctrl_space, key::down, key::ctrl_f});
    terminal.type("ee\r");
    ASSERT_TRUE(run());
    // Typing moved the cursor on to the next row's first byte.
    for (int i = edited + 1; i <= edited + 1 + s.bytes_per_row; ++i) expected[i] = 0xEE;
    EXPECT_EQ(file_bytes(), expected);
    EXPECT_EQ(screen_text(s.first_hex_col + 3 * (s.bytes_per_row - 1), 7, 2), "ee");
    EXPECT_EQ(screen_text(s.first_hex_col, 8, 2), "ee");
    EXPECT_EQ(screen_text(s.first_hex_col + 3, 8, 2), hex_of(edited + 2 + s.bytes_per_row));
    EXPECT_TRUE(terminal.tones.empty());
}

TEST_P(WholeTerminal, ValuesWindowStandsOverThePageAndReadsTheCursor) {
    const Screenful& s = GetParam();
    attach_at(s.columns, s.lines);
    start(counting_bytes(20000));
    MemoryBackend& terminal = keys;
    terminal.press({key::page_down, key::down, key::right, key::f9});
    ASSERT_TRUE(run());
    int offset = s.bytes_per_row * s.rows + s.bytes_per_row + 1;
    std::string screen;
    for (int row = 1; row <= s.lines; ++row) screen += screen_text(1, row, s.columns) + "\n";
    EXPECT_NE(screen.find("Values"), std::string::npos);
    std::string binary;
    for (int bit = 7; bit >= 0; --bit) binary += (offset >> bit & 1) ? '1' : '0';
    EXPECT_NE(screen.find("Binary                   " + binary), std::string::npos) << screen;
    EXPECT_TRUE(terminal.tones.empty());
}

// The windows keep their 80x25 layout and stand over the screen's middle;
// on a taller page the values window stands clear of the cursor's row.
TEST_P(WholeTerminal, WindowsStandOverTheMiddleAndTheValuesClearOfTheCursor) {
    const Screenful& s = GetParam();
    attach_at(s.columns, s.lines);
    start(counting_bytes(20000));
    int dx = (s.columns - 80) / 2, dy = (s.lines - 25) / 2;
    keys.press(key::escape);
    ASSERT_TRUE(run());
    EXPECT_EQ(char_at(22 + dx, 10 + dy), 0xC9) << "the Quit? window's corner";
    EXPECT_EQ(screen_text(24 + dx, 10 + dy, 5), "Quit?");
    keys.press(key::escape);
    ASSERT_TRUE(run());
    for (int row : {0, 3, 8, s.rows / 2, s.rows - 1}) {
        session.view.cursor_row = 0;
        JournalTest::cursor_to(row * s.bytes_per_row + 2);
        keys.press(key::f9);
        ASSERT_TRUE(run());
        int cursor_row = 5 + row;
        int top = -1;
        for (int r = 1; r <= s.lines && top < 0; ++r)
            if (screen_text(4 + dx, r, 6) == "Values") top = r;
        ASSERT_GT(top, 0) << "row " << row;
        EXPECT_EQ(char_at(2 + dx, top), 0xC9);
        if (s.lines > 25)
            EXPECT_TRUE(cursor_row < top || cursor_row > top + 14) << "row " << row << " top " << top;
        else
            EXPECT_EQ(top, 6);
        keys.press(key::enter);
        ASSERT_TRUE(run());
        EXPECT_EQ(screen_text(4 + dx, top, 6) == "Values", false) << "closed where it was opened";
    }
    EXPECT_TRUE(keys.tones.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, WholeTerminal,
                         ::testing::Values(Screenful{80, 25, 16, 16, 12, 63, "ESC Quit"},
                                           Screenful{120, 40, 24, 31, 16, 91, "F9 Values"},
                                           Screenful{200, 60, 40, 51, 24, 147, "Ctrl+G Keys"}),
                         [](const ::testing::TestParamInfo<Screenful>& info) {
                             return std::to_string(info.param.columns) + "x" +
                                    std::to_string(info.param.lines);
                         });

// A resize lays the screen out again for the new size with the cursor on
// its byte and on its screen row where the new page has that row, on the
// main screen and after a window that was open.
TEST_F(WholeTerminalResize, KeepsTheCursorOnItsByteAndRowInEachDirection) {
    attach_at(120, 40);
    start(counting_bytes(20000));
    cursor_to(5000);
    struct Step {
        int columns, lines, bytes_per_row, rows;
        bool in_window;
    } steps[] = {
        {200, 60, 40, 51, false}, {80, 25, 16, 16, false}, {120, 40, 24, 31, true},
        {80, 24, 16, 16, false},  {60, 20, 16, 16, false}, {200, 60, 40, 51, true},
    };
    int64_t row = session.view.cursor_row;
    EXPECT_EQ(row, 5000 % 744 / 24);
    for (const Step& step : steps) {
        if (step.in_window) keys.press(key::f4);
        keys.resize(step.columns, step.lines);
        if (step.in_window) keys.press(key::enter);
        ASSERT_TRUE(run());
        const PageGeometry& g = page_geometry();
        std::string size = std::to_string(step.columns) + "x" + std::to_string(step.lines);
        EXPECT_EQ(session.view.cursor_offset, 5000) << size;
        EXPECT_EQ(g.bytes_per_row, step.bytes_per_row) << size;
        EXPECT_EQ(g.rows, step.rows) << size;
        int64_t line = 5000 / g.bytes_per_row;
        row = std::min<int64_t>({row, g.rows - 1, line});
        EXPECT_EQ(session.view.cursor_row, row) << size;
        EXPECT_EQ(session.view.page_start, (line - row) * g.bytes_per_row) << size;
        int screen_row = page_cell_row(static_cast<int>(row));
        EXPECT_EQ(screen_text(g.label_col, screen_row, 6), label_of(line * g.bytes_per_row)) << size;
        EXPECT_EQ(screen_text(g.label_col, page_cell_row(0), 6), label_of(session.view.page_start)) << size;
        EXPECT_EQ(screen_text(hex_cell_col(5000 % g.bytes_per_row), screen_row, 2), hex_of(5000)) << size;
        EXPECT_EQ(attr_at(hex_cell_col(5000 % g.bytes_per_row), screen_row), colour::cursor) << size;
        EXPECT_EQ(screen_text(g.hex_offset_col, g.header_row, 6), "001388") << size;
        EXPECT_EQ(screen_text(1, g.legend_row, 8), " F1 Mode") << size;
    }
    // Moves follow the new shape.
    keys.press(key::page_down);
    ASSERT_TRUE(run());
    EXPECT_EQ(session.view.cursor_offset, 5000 + 40 * 51);
    EXPECT_EQ(session.view.cursor_row, row);
    EXPECT_TRUE(keys.tones.empty());
}

// What a resize inside a window shows at once, before the window closes:
// the page at the new size around it, and the window's cells at its new
// centred place, its corner two columns left of its title.
struct WindowResize {
    const char* name;
    std::vector<uint16_t> keys;
    int from_columns, from_lines, to_columns, to_lines;
    const char* text;  // in the window, at (col, row) of the 80x25 screen
    int col, row;
    int cursor_col = 0;         // in a field, the cursor's column on 80x25; 0 parked
    int top = 10, bottom = 16;  // the frame's rows on 80x25
};

class ResizeInWindow : public JournalTest, public ::testing::WithParamInterface<WindowResize> {};

TEST_P(ResizeInWindow, LaysThePageOutAtOnceAndTheWindowOverItsMiddle) {
    const WindowResize& c = GetParam();
    attach_at(c.from_columns, c.from_lines);
    start(counting_bytes(20000));
    cursor_to(5000);
    for (uint16_t key : c.keys) keys.press(key);
    keys.resize(c.to_columns, c.to_lines);
    ASSERT_TRUE(run());
    int old_col = c.col + (c.from_columns - 80) / 2, old_row = c.row + (c.from_lines - 25) / 2;
    const PageGeometry& g = page_geometry();
    EXPECT_EQ(g.bytes_per_row, page_shape_for(c.to_columns, c.to_lines, {}).bytes_per_row);
    EXPECT_EQ(screen_text(1, g.legend_row, 8), " F1 Mode");
    EXPECT_EQ(screen_text(g.hex_offset_col, g.header_row, 6), "001388");
    int dx = (c.to_columns - 80) / 2, dy = (c.to_lines - 25) / 2;
    EXPECT_EQ(screen_text(c.col + dx, c.row + dy, static_cast<int>(strlen(c.text))), c.text);
    const Screen& screen = console_screen();
    if (c.cursor_col > 0) {
        EXPECT_EQ(screen.cursor_col, c.cursor_col + dx);
        EXPECT_EQ(screen.cursor_row, c.row + dy);
    } else {
        EXPECT_EQ(screen.cursor_col, g.park_col);
        EXPECT_EQ(screen.cursor_row, g.park_row);
    }
    // The cursor's byte, where the window leaves it uncovered, and no trace
    // of the window where it stood.
    int cursor_col = hex_cell_col(session.view.cursor_col),
        cursor_row = page_cell_row(session.view.cursor_row);
    EXPECT_EQ(session.view.cursor_col, 5000 % g.bytes_per_row);
    if (cursor_row < c.top + dy || cursor_row > c.bottom + 1 + dy) {
        EXPECT_EQ(screen_text(cursor_col, cursor_row, 2), hex_of(5000));
        EXPECT_EQ(attr_at(cursor_col, cursor_row), colour::cursor);
    }
    int length = static_cast<int>(strlen(c.text));
    if ((old_col != c.col + dx || old_row != c.row + dy) && screen.holds(old_col + length - 1, old_row)) {
        EXPECT_NE(screen_text(old_col, old_row, length), c.text);
    }
    EXPECT_TRUE(keys.tones.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ResizeInWindow,
    ::testing::Values(
        WindowResize{"GotoFieldGrows", {key::f8, '1', '2'}, 80, 25, 120, 40, "Hex offset 12", 32, 12, 45},
        WindowResize{"GotoFieldShrinks", {key::f8, '1', '2'}, 200, 60, 80, 25, "Hex offset 12", 32, 12, 45},
        WindowResize{"Status", {key::f4}, 120, 40, 200, 60, "Status", 14, 10},
        WindowResize{"ErrorWindow", {key::f3}, 200, 60, 111, 30, "You can't repeat", 16, 13},
        WindowResize{"HelpBox", {key::f7}, 80, 25, 120, 40, "Help / About", 4, 4, 0, 4, 22}),
    [](const ::testing::TestParamInfo<WindowResize>& info) { return info.param.name; });

// What is typed after the resize goes on in the field at its new place, and
// the command then does what it does; the screen left is the one a fresh
// drawing gives.
TEST_F(WholeTerminalResize, FieldsTakeKeysOnAfterAResize) {
    attach_at(80, 25);
    start(counting_bytes(20000));
    // Refused after the resize: the message and the emptied field at the
    // window's new place.
    keys.press(key::f8);
    keys.resize(200, 60);
    keys.type("ffffff\r");
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(34 + 60, 14 + 17, 14), "Value too big!");
    EXPECT_EQ(screen_text(43 + 60, 12 + 17, 7), "       ");
    EXPECT_EQ(console_screen().cursor_col, 43 + 60);
    EXPECT_EQ(console_screen().cursor_row, 12 + 17);
    // The run above ended in the window, which the next keys find closed.
    keys.press(key::f8);
    keys.type("1");
    keys.resize(120, 40);
    keys.type("ff\r");
    ASSERT_TRUE(run());
    EXPECT_EQ(session.view.cursor_offset, 0x1ff);
    const PageGeometry& g = page_geometry();
    EXPECT_EQ(g.bytes_per_row, 24);
    EXPECT_EQ(screen_text(g.hex_offset_col, g.header_row, 6), "0001ff");
    Screen shown = console_screen();
    keys.press(key::ctrl_l);
    ASSERT_TRUE(run());
    EXPECT_TRUE(same_cells(shown, console_screen())) << "the window left no trace";

    // The values window's field, which stands by the cursor, and Enter's
    // byte field, which waits for the resize until it is read.
    cursor_to(100);
    keys.press({key::f9, key::tab, key::ctrl_e});
    keys.type("1");
    keys.resize(80, 25);
    keys.type("23\r");
    keys.press(key::escape);
    ASSERT_TRUE(run());
    cursor_to(101);
    keys.press(key::enter);
    keys.type("a");
    keys.resize(200, 60);
    keys.type("b\r");
    ASSERT_TRUE(run());
    std::vector<uint8_t> expected = counting_bytes(20000);
    expected[100] = 123;
    expected[101] = 0xAB;
    EXPECT_EQ(file_bytes(), expected);
    EXPECT_EQ(page_geometry().bytes_per_row, 40);
    int64_t index = 101 - session.view.page_start;
    EXPECT_EQ(screen_text(hex_cell_col(101 % 40), page_cell_row(static_cast<int>(index / 40)), 2), "ab");
    EXPECT_EQ(keys.tones.size(), 1u) << "the number refused";
}

// The key list is as tall and wide as the screen: a resize opens it again
// at the new size, on the same first line where the list reaches.
TEST_F(WholeTerminalResize, TheKeyListTakesTheNewSize) {
    attach_at(120, 40);
    start(counting_bytes(20000));
    keys.press({key::ctrl_g, key::page_down});
    keys.resize(80, 25);
    ASSERT_TRUE(run());
    EXPECT_EQ(char_at(2, 2), 0xC9);
    EXPECT_EQ(screen_text(4, 2, 4), "Keys");
    EXPECT_EQ(char_at(79, 23), 0xBC);
    EXPECT_NE(screen_text(50, 2, 28).find(" 36-55 of "), std::string::npos) << screen_text(50, 2, 28);
    EXPECT_EQ(screen_text(1, 24, 8), " F1 Mode");
}

// A resize met by a long fill, which looks for keys between blocks, lays
// the page out under its window and the fill goes on to the end, one step.
TEST_F(WholeTerminalResize, ALongFillGoesOnThroughAResize) {
    attach_at(120, 40);
    std::vector<uint8_t> original = counting_bytes(2 * 1024 * 1024 + 7);
    start(original);
    keys.clock_step_ms = 10;
    keys.press({key::ctrl_space, key::end, key::ctrl_f});
    keys.type("ab\r");
    keys.resize(200, 60, true);
    ASSERT_TRUE(run());
    std::vector<uint8_t> filled(original.size(), 0xAB);
    EXPECT_EQ(file_bytes(), filled);
    const PageGeometry& g = page_geometry();
    EXPECT_EQ(g.bytes_per_row, 40);
    int64_t last = static_cast<int64_t>(original.size()) - 1;
    EXPECT_EQ(session.view.cursor_offset, last);
    EXPECT_EQ(session.view.cursor_col, last % 40);
    EXPECT_EQ(screen_text(hex_cell_col(session.view.cursor_col), page_cell_row(session.view.cursor_row), 2),
              "ab");
    EXPECT_EQ(screen_text(1, g.legend_row, 8), " F1 Mode");
    keys.press(key::ctrl_u);
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), original);
}

// A page a resize shifted turns by whole pages, the cursor keeping its cell,
// and stops at the file's start rather than before it.
TEST_F(WholeTerminalResize, AShiftedPageTurnsByWholePagesAndStopsAtTheStart) {
    attach_at(120, 40);
    start(counting_bytes(20000));
    cursor_to(300);  // row 12 of the first page of 24-byte rows
    keys.resize(80, 25);
    ASSERT_TRUE(run());
    ViewState& view = session.view;
    EXPECT_EQ(view.page_start, 6 * 16);
    EXPECT_EQ(view.cursor_row, 12);
    // Down off the bottom row and Up off the top turn whole pages too.
    cursor_to(96 + 255);
    keys.press(key::down);
    ASSERT_TRUE(run());
    EXPECT_EQ(view.page_start, 96 + 256);
    EXPECT_EQ(view.cursor_row, 0);
    keys.press(key::up);
    ASSERT_TRUE(run());
    EXPECT_EQ(view.page_start, 96);
    EXPECT_EQ(view.cursor_row, 15);
    cursor_to(300);
    struct Move {
        uint16_t key;
        int64_t offset, page_start;
        int row, tones;
    } moves[] = {
        {key::page_down, 300 + 256, 96 + 256, 12, 0}, {key::page_up, 300, 96, 12, 0},
        {key::page_up, 300 - 96, 0, 12, 0},  // less than a page to the start
        {key::page_up, 300 - 96, 0, 12, 1},  // the start: refused
        {key::page_down, 300 - 96 + 256, 256, 12, 1},
    };
    for (const Move& move : moves) {
        keys.press(move.key);
        ASSERT_TRUE(run());
        EXPECT_EQ(view.cursor_offset, move.offset) << move.offset;
        EXPECT_EQ(view.page_start, move.page_start) << move.offset;
        EXPECT_EQ(view.cursor_row, move.row) << move.offset;
        EXPECT_EQ(screen_text(page_geometry().label_col, page_cell_row(0), 6), label_of(move.page_start));
        EXPECT_EQ(static_cast<int>(keys.tones.size()), move.tones) << move.offset;
    }
    // A jump lands on the page that counts from the file's start.
    keys.press(key::end);
    ASSERT_TRUE(run());
    EXPECT_EQ(view.page_start, 19999 / 256 * 256);
}

}  // namespace
