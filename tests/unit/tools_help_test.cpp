// The help box: its text and colours, and closing only on Enter.
#include <cstring>

#include "console/keys.h"
#include "support/fixture.h"
#include "support/view_checks.h"

namespace {
class HelpBox : public SessionTest {};
}  // namespace

TEST_F(HelpBox, NamesTheProgramAndPointsToTheManual) {
    open(counting_bytes(300));
    keys.press(key::f7);
    run();
    EXPECT_EQ(char_at(2, 4), 0xC9);
    EXPECT_EQ(char_at(79, 22), 0xBC);
    EXPECT_EQ(screen_text(4, 4, 12), "Help / About");
    EXPECT_EQ(screen_text(64, 22, 14), "ENTER continue");
    EXPECT_EQ(attr_at(64, 22), colour::window);
    EXPECT_EQ(screen_text(35, 6, 12), "Pemrod v1.0a");
    EXPECT_EQ(attr_at(35, 6), colour::window_mark);
    EXPECT_EQ(screen_text(5, 12, 72),
              "For full instructions, please read the MANUAL.DOC file you received with");
    EXPECT_EQ(screen_text(34, 13, 14), "this software.");
    EXPECT_EQ(attr_at(5, 12), colour::window);
    EXPECT_EQ(attr_at(47, 13), colour::window);
}

TEST_F(HelpBox, OnlyEnterClosesItAndNothingIsLeftBehind) {
    open(counting_bytes(300));
    keys.press(key::down);
    run();
    Screen before = console_screen();
    ViewState view = session.view;
    // Had ESC closed the box, F7 would open it again and only 'q' would beep.
    keys.press({key::f7, key::escape, key::f7, 'q', key::enter});
    run();
    EXPECT_EQ(keys.tones.size(), 3u);
    EXPECT_TRUE(before.cells == console_screen().cells);
    EXPECT_EQ(view_differences(view, session.view), "");
}
