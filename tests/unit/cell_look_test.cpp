// The one painter: each byte cell in the look of the strongest state it is
// in (cursor, selection, match, difference, page), in both panes, however
// the keys got it there; and the title line's texts in their order.
#include <gtest/gtest.h>

#include <cstring>

#include "console/keys.h"
#include "support/fixture.h"

namespace {

class CellLooks : public SessionTest {
   protected:
    // 600 bytes of zeros with "ABCD" at 20 and a search for it from the
    // cursor forward: the cursor lands on 20, the match is 20 to 23.
    void open_and_find() {
        std::vector<uint8_t> bytes(600, 0);
        memcpy(bytes.data() + 20, "ABCD", 4);
        open(bytes);
        keys.press({key::f2, key::enter});
        keys.type("41424344\r");
        keys.press(key::enter);
        ASSERT_TRUE(run());
        ASSERT_EQ(session.view.cursor_offset, 20);
    }
    // Opens a comparison whose bytes differ from the page's at the offsets
    // given; nothing in the program opens one yet.
    void compare_differing_at(std::initializer_list<int> offsets) {
        other = session.view.page;
        for (int offset : offsets) other.data[offset] ^= 0xFF;
        session.view.comparison.page = &other;
    }
    PageBuffer other;
};

// The attribute of a byte of page 0 in both panes; 0 when the panes disagree.
uint8_t look_at(int offset) {
    uint8_t hex = attr_at(12 + 3 * (offset % 16), 5 + offset / 16);
    uint8_t both = attr_at(13 + 3 * (offset % 16), 5 + offset / 16) == hex ? hex : 0;
    return attr_at(63 + offset % 16, 5 + offset / 16) == both ? both : 0;
}

}  // namespace

TEST_F(CellLooks, TheStrongestStateOfEachCellShows) {
    open_and_find();
    struct Step {
        const char* name;
        std::vector<uint16_t> keys;
        std::vector<std::pair<int, uint8_t>> looks;  // offset, attribute
        bool opens_comparison = false;
    } steps[] = {
        {"the whole match under the cursor",
         {},
         {{19, colour::page},
          {20, colour::cursor},
          {21, colour::match},
          {23, colour::match},
          {24, colour::page},
          {22 + 16, colour::page}}},
        {"a comparison: a match over a difference, a difference over the page",
         {},
         {{20, colour::cursor}, {22, colour::match}, {30, colour::difference}, {31, colour::page}},
         true},
        {"a selection over the match, the cursor on it",
         {key::ctrl_space, key::right},
         {{20, colour::selection}, {21, colour::cursor}, {22, colour::match}, {30, colour::difference}}},
        {"off the match, it ends; the selection covers it",
         {key::right, key::right, key::right},
         {{20, colour::selection},
          {22, colour::selection},
          {23, colour::selection},
          {24, colour::cursor},
          {25, colour::page},
          {30, colour::difference}}},
        {"the selection ended, the difference shows again",
         {key::escape},
         {{20, colour::page}, {21, colour::page}, {22, colour::difference}, {24, colour::cursor}}},
        {"back onto it, the match stays ended",
         {key::left, key::left},
         {{21, colour::page}, {22, colour::cursor}, {23, colour::page}}},
        {"a page drawn whole keeps the looks", {key::page_down, key::page_up}, {{22, colour::cursor}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.opens_comparison) compare_differing_at({22, 30});
        for (uint16_t code : step.keys) keys.press(code);
        ASSERT_TRUE(run());
        for (auto [offset, attribute] : step.looks)
            EXPECT_EQ(look_at(offset), attribute) << "offset " << offset;
    }
    EXPECT_EQ(keys.tones.size(), 1u);  // the search's
}

TEST_F(CellLooks, TheMatchEndsWhereverTheCursorGoes) {
    const uint16_t away[] = {key::left, key::up, key::down, key::home, key::end, key::page_down};
    for (uint16_t code : away) {
        SCOPED_TRACE(code);
        TearDown();
        session = Session{};
        open_and_find();
        keys.press(code);
        ASSERT_TRUE(run());
        EXPECT_EQ(session.view.match.length, 0);
        keys.press(key::home);
        ASSERT_TRUE(run());
        for (int offset = 21; offset <= 23; ++offset) EXPECT_EQ(look_at(offset), colour::page);
    }
}

TEST_F(CellLooks, TitleLineShowsTheBusySignThenTheNoticeThenTheMode) {
    open(counting_bytes(600));
    keys.press({key::insert, key::ctrl_space, key::right});
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(2, 1, 16), "Selected 2 bytes");
    EXPECT_EQ(screen_text(48, 1, 8), " Typing ");
    session.view.busy = "Writing ...";
    keys.press(key::right);
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(2, 1, 16), "Writing ...     ");
    EXPECT_EQ(attr_at(2, 1), colour::busy_mark);
    EXPECT_EQ(screen_text(48, 1, 8), " Typing ");
    session.view.busy = nullptr;
    keys.press(key::right);
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(2, 1, 16), "Selected 4 bytes");
    keys.press(key::insert);
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(48, 1, 8), "        ");
    EXPECT_EQ(attr_at(48, 1), colour::title_bar);
}
