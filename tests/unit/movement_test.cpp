// The eight movement keys: where each lands, whether it turns the page, and
// when it refuses with a beep.
#include "viewer/movement.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/keys.h"
#include "support/fixture.h"
#include "support/view_checks.h"

namespace {

// One row of the table: a file of size bytes with the cursor at start, the key pressed, and the
// state expected afterwards. The rows are filled by position, so the order of the fields is part
// of the table.
struct Move {
    const char* name;
    int32_t size, start;
    uint16_t key;
    // A page here is 16 rows of 16 bytes, and row and col count within it. Offset 300 is page 1
    // with 44 left over, which is row 2, col 12.
    int32_t offset, row, col, page;
    // Kept apart from drawn because the two can differ: Home from offset 100 draws the whole page
    // yet leaves 0, and a refused key draws nothing yet expects 1.
    int redrawn;  // page_redrawn afterwards
    bool drawn;   // the whole page was drawn again
    bool beeps;
};

// Words for the table's last two columns. drawn and beeps are both plain true, so the compiler
// won't notice one standing in the other's column.
constexpr bool drawn = true, beeps = true, no = false;

// A move down past the end is cut to the last byte if a later line or page exists, and refused if
// not. In 20 bytes, Down from 5 aims at 21 and lands on 19, but Down from 16 stays and beeps.
const Move moves[] = {
    {"left at offset 0", 512, 0, key::left, 0, 0, 0, 0, 1, no, beeps},
    {"left within a row", 512, 17, key::left, 16, 1, 0, 0, 0, no, no},
    {"left to the row above", 512, 16, key::left, 15, 0, 15, 0, 0, no, no},
    {"left from index 0 turns back", 512, 256, key::left, 255, 15, 15, 0, 1, drawn, no},
    {"left from the last byte", 512, 511, key::left, 510, 15, 14, 1, 0, no, no},

    {"right within a row", 512, 0, key::right, 1, 0, 1, 0, 0, no, no},
    {"right to the next row", 512, 15, key::right, 16, 1, 0, 0, 0, no, no},
    {"right from index 255 turns", 512, 255, key::right, 256, 0, 0, 1, 1, drawn, no},
    {"right on the last byte", 512, 511, key::right, 511, 15, 15, 1, 1, no, beeps},
    {"right on the last byte of one full page", 256, 255, key::right, 255, 15, 15, 0, 1, no, beeps},

    {"up on the first line", 512, 15, key::up, 15, 0, 15, 0, 1, no, beeps},
    {"up on the first line of a tiny file", 10, 3, key::up, 3, 0, 3, 0, 1, no, beeps},
    {"up within the page", 512, 20, key::up, 4, 0, 4, 0, 0, no, no},
    {"up from row 0 turns back", 512, 260, key::up, 244, 15, 4, 0, 1, drawn, no},

    {"down within the page", 512, 5, key::down, 21, 1, 5, 0, 0, no, no},
    {"down on the only line", 10, 3, key::down, 3, 0, 3, 0, 1, no, beeps},
    {"down on the last line", 20, 16, key::down, 16, 1, 0, 0, 1, no, beeps},
    {"down on the last line of several pages", 512, 500, key::down, 500, 15, 4, 1, 1, no, beeps},
    {"down onto a short line lands on the last byte", 20, 5, key::down, 19, 1, 3, 0, 0, no, no},
    {"down onto the last byte exactly", 20, 3, key::down, 19, 1, 3, 0, 0, no, no},
    {"down from row 15 turns", 512, 250, key::down, 266, 0, 10, 1, 1, drawn, no},
    {"down from row 15 onto a one-byte page", 257, 250, key::down, 256, 0, 0, 1, 1, drawn, no},
    {"down from row 15 onto a short line", 260, 250, key::down, 259, 0, 3, 1, 1, drawn, no},

    {"page up on page 0", 512, 100, key::page_up, 100, 6, 4, 0, 1, no, beeps},
    {"page up keeps row and column", 512, 300, key::page_up, 44, 2, 12, 0, 1, drawn, no},
    {"page up from the end of the largest file", 51200, 51199, key::page_up, 50943, 15, 15, 198, 1, drawn,
     no},

    {"page down keeps row and column", 512, 5, key::page_down, 261, 0, 5, 1, 1, drawn, no},
    {"page down onto a one-byte page", 257, 5, key::page_down, 256, 0, 0, 1, 1, drawn, no},
    {"page down from 0 onto a one-byte page", 257, 0, key::page_down, 256, 0, 0, 1, 1, drawn, no},
    {"page down onto a short page lands on the last byte", 300, 50, key::page_down, 299, 2, 11, 1, 1, drawn,
     no},
    {"page down within reach of a short page", 300, 40, key::page_down, 296, 2, 8, 1, 1, drawn, no},
    {"page down on the last page", 257, 256, key::page_down, 256, 0, 0, 1, 1, no, beeps},
    {"page down on the last page away from its end", 600, 520, key::page_down, 520, 0, 8, 2, 1, no, beeps},
    {"page down on the last full page", 512, 300, key::page_down, 300, 2, 12, 1, 1, no, beeps},
    {"page down near the end of the largest file", 51200, 50900, key::page_down, 51156, 13, 4, 199, 1, drawn,
     no},

    {"home at offset 0", 512, 0, key::home, 0, 0, 0, 0, 1, no, beeps},
    {"home from the same page", 512, 100, key::home, 0, 0, 0, 0, 0, drawn, no},
    {"home from the end of a tiny file", 10, 9, key::home, 0, 0, 0, 0, 0, drawn, no},
    {"home from a later page", 512, 300, key::home, 0, 0, 0, 0, 1, drawn, no},

    {"end on the last byte", 10, 9, key::end, 9, 0, 9, 0, 1, no, beeps},
    {"end on the same page", 10, 3, key::end, 9, 0, 9, 0, 0, drawn, no},
    {"end from an earlier page", 600, 0, key::end, 599, 5, 7, 2, 1, drawn, no},
    {"end of the largest file", 51200, 0, key::end, 51199, 15, 15, 199, 1, drawn, no},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Move. A
// failure then shows the row's name instead of its raw bytes.
void PrintTo(const Move& move, std::ostream* out) {
    *out << move.name;
}

class Movement : public SessionTest, public ::testing::WithParamInterface<Move> {};

}  // namespace

// The first run settles the starting state, then a mark and two snapshots are taken, and the
// second run handles the key. A refused key is checked against the snapshots, a move against the
// file's bytes.
TEST_P(Movement, LandsWhereExpected) {
    const Move& move = GetParam();
    std::vector<uint8_t> file = random_bytes(move.size, static_cast<uint32_t>(move.size));
    open(file);
    view_at(session, move.start);
    ASSERT_TRUE(run());  // the loop head paints the starting cursor
    // Stops here if the start is wrong, since every later check assumes it.
    ASSERT_EQ(session.view.cursor_offset, move.start);
    // A mark in a row label that only a whole-page draw overwrites.
    Cell label = console_screen().at(3, 20);
    set_attr(colour::page);
    move_to(3, 20);
    con_print("Z");
    // Taken after the mark, so a refused key has to leave the Z standing too.
    Screen before = console_screen();
    // A copy, because the next run changes session.view.
    ViewState view_before = session.view;

    keys.press(move.key);
    ASSERT_TRUE(run());

    const ViewState& view = session.view;
    EXPECT_EQ(view.cursor_offset, move.offset);
    EXPECT_EQ(view.cursor_row, move.row);
    EXPECT_EQ(view.cursor_col, move.col);
    EXPECT_EQ(view.page_start / 256, move.page);
    EXPECT_EQ(view.line_number, move.offset / 16);
    EXPECT_EQ(view.page_redrawn, move.redrawn);
    // Z is no hexadecimal digit, so a label drawn over it can't look like the mark.
    EXPECT_EQ(char_at(3, 20) != 'Z', move.drawn);
    // Must be an ASSERT, as tones[0] is read next and an empty list has no such element.
    ASSERT_EQ(keys.tones.size(), move.beeps ? 1u : 0u);
    if (move.beeps) {
        EXPECT_EQ(keys.tones[0].hz, 1000);
        EXPECT_EQ(keys.tones[0].ms, 20);
        EXPECT_EQ(view.prev_offset, view_before.prev_offset);
        EXPECT_EQ(screen_differences(before, console_screen()), "");
        return;
    }
    EXPECT_EQ(view.prev_offset, move.start);
    if (view.page_redrawn == 0) {  // the loop head repaints the cell left
        EXPECT_EQ(view.prev_row, view_before.cursor_row);
        EXPECT_EQ(view.prev_col, view_before.cursor_col);
    }
    // Otherwise the leftover Z would count as a difference in the page comparison below.
    if (!move.drawn) {  // the same page: put the marked label back
        set_attr(label.attribute);
        move_to(3, 20);
        con_print("%c", label.character);
    }
    EXPECT_EQ(page_mismatch(file, view), "");
    EXPECT_EQ(position_mismatch(view.cursor_offset, move.size), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, Movement, ::testing::ValuesIn(moves), [](const auto& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores here, and the results must be
    // unique. Two names that differ just in punctuation would collide.
    for (const char* c = info.param.name; *c; ++c) name += isalnum(*c) ? *c : '_';
    return name;
});

class PageReads : public SessionTest {};

// Nothing of the file is kept beyond the page on screen: a page turn shows
// what the file holds now, a move within the page reads nothing.
TEST_F(PageReads, TurningThePageReadsTheFileAgain) {
    std::vector<uint8_t> file = random_bytes(600, 1);
    open(file);
    // The same length as before, so the offsets and pages stay valid while the content differs.
    std::vector<uint8_t> changed = random_bytes(600, 2);
    write_file(target_path, changed);
    keys.press(key::right);
    ASSERT_TRUE(run());
    // Right only goes to offset 1, so the old bytes are still expected although the file has
    // changed.
    EXPECT_EQ(page_mismatch(file, session.view), "");
    // Away to 257 and back to 1: the first page is shown again, now with the changed bytes.
    keys.press({key::page_down, key::page_up});
    ASSERT_TRUE(run());
    EXPECT_EQ(page_mismatch(changed, session.view), "");
    write_file(target_path, file);
    // End goes to offset 599 on page 2, which has to be read and so shows the restored bytes.
    keys.press(key::end);
    ASSERT_TRUE(run());
    EXPECT_EQ(page_mismatch(file, session.view), "");
}
