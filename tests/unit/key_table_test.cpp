// The key table: one command to a key on each screen, the legend and the
// key list drawn from it, opened from the main screen and the help box.
#include "lifecycle/key_table.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/keys.h"
#include "support/fixture.h"
#include "support/view_checks.h"

namespace {

class KeyList : public SessionTest {};

// The lines a row shows in the list, its key's name before the first.
std::vector<std::string> lines_of(const KeyBinding& binding) {
    std::vector<std::string> lines;
    std::string what = binding.what, key = binding.key_name;
    for (size_t start = 0;;) {
        size_t end = what.find('\n', start);
        key.resize(14, ' ');
        lines.push_back(key + what.substr(start, end - start));
        if (end == std::string::npos) return lines;
        key.clear();
        start = end + 1;
    }
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The list's inner rows, read from the screen, text only.
std::vector<std::string> shown_list_rows() {
    std::vector<std::string> rows;
    for (int row = 3; row <= 22; ++row) rows.push_back(trimmed(screen_text(4, row, 75)));
    return rows;
}

}  // namespace

TEST(KeyTable, NoTwoRowsClaimOneKeyOnTheSameScreen) {
    for (int screen = 0; screen < key_screen_count; ++screen)
        for (uint32_t code = 0; code <= 0xFFFF; ++code) {
            std::string claimed;
            int count = 0;
            for (const KeyBinding& binding : key_table().of(KeyScreen(screen)))
                if (claims(binding, static_cast<uint16_t>(code))) {
                    claimed += std::string(" ") + binding.key_name;
                    ++count;
                }
            EXPECT_LE(count, 1) << key_screen_title(KeyScreen(screen)) << ": code " << std::hex << code
                                << " claimed by" << claimed;
        }
}

TEST(KeyTable, EveryRowSaysWhatItDoesWithinTheListsWidth) {
    for (int screen = 0; screen < key_screen_count; ++screen)
        for (const KeyBinding& binding : key_table().of(KeyScreen(screen))) {
            ASSERT_TRUE(binding.key_name && binding.what);
            EXPECT_LE(strlen(binding.key_name), 13u) << binding.key_name;
            std::string what = binding.what;
            EXPECT_FALSE(what.empty()) << binding.key_name;
            for (size_t start = 0, end; start != std::string::npos;
                 start = end == std::string::npos ? end : end + 1) {
                end = what.find('\n', start);
                EXPECT_LE((end == std::string::npos ? what.size() : end) - start, 58u) << binding.key_name;
            }
        }
}

TEST(KeyTable, TheLegendKeepsItsEightKeysAt80ColumnsAndGainsCtrlGWhereThereIsRoom) {
    EXPECT_EQ(legend_keys_fitting(key_table(), 80), 8);
    EXPECT_EQ(legend_keys_fitting(key_table(), 89), 8);
    EXPECT_EQ(legend_keys_fitting(key_table(), 90), 9);
    EXPECT_EQ(legend_keys_fitting(key_table(), 125), 11);
    EXPECT_EQ(legend_keys_fitting(key_table(), 126), 12);
    // Past the eight: go to an offset, typing mode, the values window, and
    // last the key list's.
    const char* const more[] = {"F8", "Ins", "F9", "Ctrl+G"};
    int labelled = 0;
    for (const KeyBinding& binding : key_table().of(KeyScreen::main))
        if (binding.label && ++labelled > 8) {
            ASSERT_LE(labelled, 12);
            EXPECT_STREQ(binding.key_name, more[labelled - 9]);
        }
    EXPECT_EQ(labelled, 12);
}

// Each run opens the list afresh and leaves it drawn where the keys ran out.
TEST_F(KeyList, CtrlGListsEveryRowOfTheTableUnderItsScreen) {
    open(counting_bytes(300));
    ASSERT_TRUE(run());
    keys.press(key::ctrl_g);
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(4, 2, 4), "Keys");
    EXPECT_EQ(trimmed(screen_text(4, 3, 75)), "Every key, screen by screen. The manual tells the rest:");
    EXPECT_NE(screen_text(4, 4, 75).find("/MANUAL.DOC"), std::string::npos);
    // The top edge says how long the list is: " 1-20 of N ".
    std::string edge = screen_text(50, 2, 28);
    size_t of = edge.find(" of ");
    ASSERT_NE(of, std::string::npos) << edge;
    int count = std::stoi(edge.substr(of + 4));
    ASSERT_GT(count, 20);
    // Page by page, the last one ending at the list's end.
    std::vector<std::string> seen(count);
    for (int page = 0; 20 * page < count; ++page) {
        keys.press(key::ctrl_g);
        for (int i = 0; i < page; ++i) keys.press(key::page_down);
        ASSERT_TRUE(run());
        int top = std::min(20 * page, count - 20);
        std::vector<std::string> rows = shown_list_rows();
        for (int row = 0; row < 20; ++row) seen[top + row] = rows[row];
    }
    EXPECT_TRUE(keys.tones.empty());
    // Every screen's heading, then each of its rows' lines, in order.
    size_t at = 0;
    for (int screen = 0; screen < key_screen_count; ++screen) {
        std::string heading = key_screen_title(KeyScreen(screen));
        while (at < seen.size() && seen[at] != heading) ++at;
        ASSERT_LT(at, seen.size()) << heading;
        for (const KeyBinding& binding : key_table().of(KeyScreen(screen))) {
            for (const std::string& line : lines_of(binding)) {
                ++at;
                ASSERT_LT(at, seen.size()) << line;
                EXPECT_EQ(seen[at], trimmed(line)) << heading;
            }
        }
    }
    EXPECT_EQ(at + 1, seen.size());
}

TEST_F(KeyList, ScrollsByLineAndWindowAndClosesOnEnterOrEscWithoutATrace) {
    open(counting_bytes(300));
    keys.press(key::right);
    ASSERT_TRUE(run());
    Screen before = console_screen();
    ViewState view = session.view;
    for (uint16_t closing : {key::enter, key::escape}) {
        // Up at the top beeps, and so does a key the list does not take.
        keys.press({key::ctrl_g, key::up, key::down, key::page_down, key::page_up, 'q', closing});
        ASSERT_TRUE(run());
        EXPECT_EQ(keys.tones.size(), 2u);
        keys.tones.clear();
        EXPECT_TRUE(same_cells(before, console_screen()));
        EXPECT_EQ(view_differences(view, session.view), "");
    }
    keys.press(key::ctrl_g);
    ASSERT_TRUE(run());
    std::vector<std::string> first = shown_list_rows();
    EXPECT_NE(screen_text(50, 2, 28).find(" 1-20 of "), std::string::npos);
    keys.press({key::ctrl_g, key::down});
    ASSERT_TRUE(run());
    EXPECT_TRUE(std::equal(first.begin() + 1, first.end(), shown_list_rows().begin()));
    EXPECT_NE(screen_text(50, 2, 28).find(" 2-21 of "), std::string::npos);
    keys.press({key::ctrl_g, key::page_down, key::up});
    ASSERT_TRUE(run());
    EXPECT_NE(screen_text(50, 2, 28).find(" 20-39 of "), std::string::npos);
    EXPECT_TRUE(keys.tones.empty());
}

TEST_F(KeyList, OpensFromTheHelpBoxWhoseLegendNamesTheKey) {
    open(counting_bytes(300));
    ASSERT_TRUE(run());
    Screen before = console_screen();
    // The list takes the box's place, and ESC leaves the main screen as it was.
    keys.press({key::f7, key::ctrl_g, key::escape});
    ASSERT_TRUE(run());
    EXPECT_TRUE(same_cells(before, console_screen()));
    EXPECT_TRUE(keys.tones.empty());
    keys.press(key::f7);
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(46, 22, 15), "CTRL+G all keys");
    EXPECT_EQ(attr_at(46, 22), colour::window);
    EXPECT_EQ(screen_text(64, 22, 14), "ENTER continue");
    keys.press({key::f7, key::ctrl_g});
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(4, 2, 4), "Keys");
    EXPECT_EQ(trimmed(screen_text(4, 3, 75)), "Every key, screen by screen. The manual tells the rest:");
}
