// Framed windows: refusals, the frame and its shadow, and closing without a trace.
#include "screen/window.h"

#include <gtest/gtest.h>

#include <cstring>

#include "console/type_ahead.h"
#include "support/fixture.h"

namespace {

// A screen whose every cell differs, so a lost or moved cell shows.
void fill_pattern() {
    // Column 80 is not written and keeps what it held. Attributes repeat after 128 values and
    // characters after 90, so neighbouring cells differ in both.
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col < 80; ++col) {
            set_attr(static_cast<uint8_t>((row * 7 + col) & 0x7F));
            move_to(col, row);
            // The remainder keeps characters within codes 33 to 122, all printable.
            con_print("%c", static_cast<char>('!' + (row * 80 + col) % 90));
        }
}

Screen snapshot() {
    // Returned by value, so later drawing does not reach the saved screen.
    return console_screen();
}

}  // namespace

TEST(BoxWindow, RefusesArgumentsInOrderAndChangesNothing) {
    MemoryBackend keys;
    fill_pattern();
    Screen before = snapshot();
    // Some rows break two rules to pin the order: op 2 with left 0 gives 1, and left 79 with right
    // 80 gives 2, not 4. The last row shows that colours are checked for op 1 too.
    struct Case {
        int op, left, top, right, bottom;
        const char* title;
        int background, foreground, result;
    } cases[] = {
        {2, 0, 10, 59, 16, "", 4, 14, 1},  {0, 0, 10, 59, 16, "", 4, 14, 2},
        {0, 79, 10, 80, 16, "", 4, 14, 2}, {0, 22, 0, 59, 16, "", 4, 14, 3},
        {0, 22, 24, 59, 25, "", 4, 14, 3}, {0, 22, 10, 22, 16, "", 4, 14, 4},
        {0, 22, 10, 80, 16, "", 4, 14, 4}, {0, 22, 10, 59, 10, "", 4, 14, 5},
        {0, 22, 10, 59, 25, "", 4, 14, 5}, {0, 22, 10, 30, 16, "12345", 4, 14, 6},
        {0, 22, 10, 59, 16, "", 8, 14, 7}, {0, 22, 10, 59, 16, "", -1, 14, 7},
        {0, 22, 10, 59, 16, "", 4, 16, 8}, {1, 22, 10, 59, 16, "", 4, -1, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box_window(c.op, c.left, c.top, c.right, c.bottom, c.title, c.background, c.foreground),
                  c.result)
            << c.op << " " << c.left << " " << c.top << " " << c.right << " " << c.bottom;
        EXPECT_TRUE(same_cells(before, snapshot()));
    }
}

TEST(BoxWindow, DrawsFrameTitleAndShadowThenRestoresEveryCell) {
    MemoryBackend keys;
    fill_pattern();
    Screen before = snapshot();
    ASSERT_EQ(box_window(0, 22, 10, 59, 16, "Quit?", 4, 14), 0);
    EXPECT_EQ(char_at(22, 10), 0xC9);
    EXPECT_EQ(char_at(59, 10), 0xBB);
    EXPECT_EQ(char_at(22, 16), 0xC8);
    EXPECT_EQ(char_at(59, 16), 0xBC);
    EXPECT_EQ(char_at(23, 10), 0xCD);
    EXPECT_EQ(char_at(58, 16), 0xCD);
    EXPECT_EQ(char_at(22, 13), 0xBA);
    EXPECT_EQ(char_at(59, 13), 0xBA);
    // The title starts two columns right of the corner, and the edge resumes straight after it.
    EXPECT_EQ(screen_text(24, 10, 6), "Quit?\xCD");
    EXPECT_EQ(screen_text(23, 11, 36), std::string(36, ' '));
    EXPECT_EQ(attr_at(40, 13), colour::alert);
    // The shadow lies one column right and one row down. It changes only the attribute, so the old
    // characters must still show through.
    for (int row = 11; row <= 17; ++row) {
        EXPECT_EQ(attr_at(60, row), colour::shadow);
        EXPECT_EQ(char_at(60, row), before.at(60, row).character);
    }
    for (int col = 23; col <= 60; ++col) {
        EXPECT_EQ(attr_at(col, 17), colour::shadow);
        EXPECT_EQ(char_at(col, 17), before.at(col, 17).character);
    }
    // The shadow's offset leaves these two cells, beside the top right corner and below the bottom
    // left one, untouched.
    EXPECT_EQ(console_screen().at(60, 10), before.at(60, 10));
    EXPECT_EQ(console_screen().at(22, 17), before.at(22, 17));
    // The title begins at column 24 and has five characters, so the cursor rests at 29.
    EXPECT_EQ(console_screen().cursor_col, 29);
    EXPECT_EQ(console_screen().attribute, colour::alert);

    // Closing takes the same rectangle; the title and colours differ from those it was opened
    // with, yet every cell must come back.
    ASSERT_EQ(box_window(1, 22, 10, 59, 16, "", 0, 0), 0);
    EXPECT_TRUE(same_cells(before, snapshot()));
}

TEST(BoxWindow, LargestWindowAndLongestTitleFit) {
    MemoryBackend keys;
    fill_pattern();
    Screen before = snapshot();
    ASSERT_EQ(box_window(0, 1, 1, 79, 24, "", 1, 15), 0);
    // Right 79 and bottom 24 are the limits because the shadow needs column 80 and row 25.
    EXPECT_EQ(attr_at(80, 25), colour::shadow);
    EXPECT_EQ(char_at(40, 1), 0xCD);  // an empty title leaves the edge whole
    box_window(1, 1, 1, 79, 24, "", 0, 0);
    EXPECT_TRUE(same_cells(before, snapshot()));

    // The longest title is right - left - 4: here 20 - 10 - 4 = 6, so six characters fit and seven
    // give result 6.
    ASSERT_EQ(box_window(0, 10, 5, 20, 8, "123456", 2, 15), 0);
    EXPECT_EQ(screen_text(12, 5, 9), "123456\xCD\xCD\xBB");
    EXPECT_EQ(box_window(0, 10, 5, 20, 8, "1234567", 2, 15), 6);
}

TEST(BoxWindow, SecondWindowWithoutClosingTheFirstRestoresOnlyToTheFirst) {
    MemoryBackend keys;
    fill_pattern();
    box_window(0, 10, 5, 40, 12, "One", 2, 15);
    Screen with_first = snapshot();
    // Overlaps the first window, so closing it must bring back part of that frame, not the pattern
    // beneath.
    box_window(0, 20, 8, 60, 15, "Two", 4, 14);
    box_window(1, 20, 8, 60, 15, "", 0, 0);
    EXPECT_TRUE(same_cells(with_first, snapshot()));
}

TEST(Beep, SoundsThousandHertzForTheGivenTime) {
    MemoryBackend keys;
    // The backend is not passed in, yet the tone must arrive in its list.
    beep(20);
    ASSERT_EQ(keys.tones.size(), 1u);
    EXPECT_EQ(keys.tones[0].hz, 1000);
    EXPECT_EQ(keys.tones[0].ms, 20);
}
