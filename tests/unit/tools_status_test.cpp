// The status box: its figures, its change flag, and closing only on Enter.
#include <cstring>
#include <vector>

#include "console/keys.h"
#include "support/fixture.h"
#include "support/view_checks.h"

namespace {

// Each run() starts at the loop head, so a test ends with the box open or
// presses every key of its session before one run().
class StatusBox : public SessionTest {
   protected:
    // No Enter follows F4, so the box is still on the screen when run() returns and can be read
    // there.
    void open_box() {
        keys.press(key::f4);
        run();
    }
};

}  // namespace

TEST_F(StatusBox, FiguresInHexAndDecimalAndThePercentage) {
    // The line is the offset divided by 16 and the page the offset divided by 256, both rounded
    // down: 51199 gives 3199 and 199. The percentage is taken of the last offset, not of the size,
    // so offset 1 of 4 bytes is 1/3, or 33.33. A one-byte file would divide 0 by 0 and has to show
    // 100.00.
    struct Case {
        const char* name;
        int size;
        std::vector<uint16_t> moves;
        const char *offset, *line, *page, *percent;
    } cases[] = {
        {"first byte", 1000, {}, "000000   00000000", "000000   00000000", "000000   00000000", "0.00"},
        {"last of the largest file",
         51200,
         {key::end},
         "00c7ff   00051199",
         "000c7f   00003199",
         "0000c7   00000199",
         "100.00"},
        {"last of 16 MiB",
         16777216,
         {key::end},
         "ffffff   16777215",
         "0fffff   01048575",
         "00ffff   00065535",
         "100.00"},
        {"middle of 16 MiB",
         16777216,
         {key::f5, key_for_char('5'), key_for_char('0'), key::enter},
         "7fffff   08388607",
         "07ffff   00524287",
         "007fff   00032767",
         "50.00"},
        {"offset 1 of 4 bytes",
         4,
         {key::right},
         "000001   00000001",
         "000000   00000000",
         "000000   00000000",
         "33.33"},
        {"a one-byte file is on its last byte",
         1,
         {},
         "000000   00000000",
         "000000   00000000",
         "000000   00000000",
         "100.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so the fixture is taken down by hand and given a fresh session
        // before the next file is opened.
        TearDown();
        session = Session{};
        open(counting_bytes(c.size));
        for (uint16_t move : c.moves) keys.press(move);
        open_box();
        // Six hex digits, three blanks and eight decimal digits make the 17 columns.
        EXPECT_EQ(screen_text(24, 12, 17), c.offset);
        EXPECT_EQ(screen_text(24, 13, 17), c.line);
        EXPECT_EQ(screen_text(24, 14, 17), c.page);
        // The expected text is padded to 7 columns, so a stray character after a short figure such
        // as 0.00 fails too.
        EXPECT_EQ(screen_text(62, 12, 7), std::string(c.percent) + std::string(7 - strlen(c.percent), ' '));
    }
}

TEST_F(StatusBox, LabelsAndFiguresStandInTheirColours) {
    open(counting_bytes(300));
    open_box();
    EXPECT_EQ(screen_text(14, 10, 6), "Status");
    EXPECT_EQ(screen_text(54, 16, 14), "ENTER continue");
    EXPECT_EQ(attr_at(54, 16), colour::window);
    EXPECT_EQ(screen_text(25, 11, 13), "Hex       Dec");
    EXPECT_EQ(screen_text(14, 12, 10), "Offset  - ");
    EXPECT_EQ(screen_text(14, 13, 10), "Line No - ");
    EXPECT_EQ(screen_text(14, 14, 10), "Page No - ");
    EXPECT_EQ(screen_text(47, 12, 15), "Percent      - ");
    EXPECT_EQ(screen_text(47, 13, 15), "File changed - ");
    for (int col : {25, 14, 47}) EXPECT_EQ(attr_at(col, col == 25 ? 11 : 13), colour::window_dim);
    // Column 24 is the first hex digit, 40 the last decimal digit (24 + 17 - 1), and 62 the start
    // of the percentage.
    for (int col : {24, 40, 62}) EXPECT_EQ(attr_at(col, 12), colour::window);
    EXPECT_EQ(attr_at(62, 13), colour::window);
}

TEST_F(StatusBox, SaysWhetherTheFileChanged) {
    open(counting_bytes(16));
    open_box();
    EXPECT_EQ(screen_text(62, 13, 4), "No  ");
    // The flag is set directly and no byte is edited, so the second box can differ only through
    // no_changes.
    session.view.no_changes = 0;
    open_box();
    EXPECT_EQ(screen_text(62, 13, 4), "Yes ");
}

TEST_F(StatusBox, OnlyEnterClosesItAndNothingIsLeftBehind) {
    open(counting_bytes(1000));
    keys.press(key::right);
    run();
    Screen before = console_screen();
    ViewState view = session.view;
    // Had ESC closed the box, F4 would open it again and only 'x' would beep.
    keys.press({key::f4, key::escape, key::f4, 'x', key::enter});
    run();
    // Escape, the second F4 and 'x' beep once each, and Enter closes the box without a sound.
    EXPECT_EQ(keys.tones.size(), 3u);
    EXPECT_TRUE(same_cells(before, console_screen()));
    EXPECT_EQ(view_differences(view, session.view), "");
}
