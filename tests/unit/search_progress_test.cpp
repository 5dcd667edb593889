// A long search: the percentage in the search window, ESC stopping it with
// the cursor left where it was, and other keys dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/backend.h"
#include "console/keys.h"
#include "support/fixture.h"

namespace {

constexpr int64_t mebibyte = 1 << 20;

// Passes everything on to the key script and notes each text that row 14
// of the search window shows, as the terminal would have shown it, and the
// last screen shown with a "Search stopped" window.
class MessageWatch : public Backend {
   public:
    explicit MessageWatch(MemoryBackend& keys) : keys(keys) { console_attach(this); }
    ~MessageWatch() override { console_attach(&keys); }
    void present(const Screen& screen) override {
        keys.present(screen);
        std::string text;
        for (int col = 28; col < 45; ++col) text += static_cast<char>(screen.at(col, 14).character);
        if (messages.empty() || messages.back() != text) messages.push_back(text);
        std::string title;
        for (int col = 24; col < 38; ++col) title += static_cast<char>(screen.at(col, 10).character);
        if (title == "Search stopped") stopped = screen;
    }
    uint16_t next_key(int timeout_ms) override { return keys.next_key(timeout_ms); }
    int64_t now_ms() override { return keys.now_ms(); }
    void tone_on(int hz) override { keys.tone_on(hz); }
    void tone_off() override { keys.tone_off(); }
    void pause_ms(int ms) override { keys.pause_ms(ms); }

    std::vector<std::string> messages;
    Screen stopped;

   private:
    MemoryBackend& keys;
};

class SearchProgress : public SessionTest {
   protected:
    // A hex search from the cursor forward for "Needle".
    void search_for_needle() {
        keys.press(key::f2);
        keys.press(key::enter);
        keys.type("4e6565646c65");
        keys.press(key::enter);
    }
};

}  // namespace

// 64 MiB in 64 KiB blocks, each taking a millisecond on the fake clock.
TEST_F(SearchProgress, ALongSearchShowsHowFarItHasGotAndDropsKeys) {
    MessageWatch watch(keys);  // attached first: attaching clears the screen
    open_sparse(64 * mebibyte, {{64 * mebibyte - 6, "Needle"}});
    keys.clock_step_ms = 1;
    search_for_needle();
    keys.type_ahead(key::right);
    keys.type_ahead(key::end);
    keys.press(key::enter);
    run();
    EXPECT_EQ(session.view.cursor_offset, 64 * mebibyte - 6);
    // "Searching ...", then rising percentages from about a fifth of the
    // way, then the result over all of it.
    std::vector<int> percents;
    std::string after;
    for (const std::string& text : watch.messages) {
        if (text.rfind("Searching ... ", 0) == 0 && text.back() == '%')
            percents.push_back(std::stoi(text.substr(13)));
        else if (!percents.empty() && after.empty())
            after = text;
    }
    ASSERT_GE(percents.size(), 3u);
    EXPECT_GE(percents.front(), 15);
    EXPECT_LE(percents.front(), 25);
    for (size_t i = 1; i < percents.size(); ++i) EXPECT_GT(percents[i], percents[i - 1]);
    EXPECT_EQ(after, "Okay found it    ");
}

TEST_F(SearchProgress, EscapeStopsItAndTheCursorStays) {
    MessageWatch watch(keys);
    open_sparse(64 * mebibyte, {{64 * mebibyte - 6, "Needle"}, {300, "x"}});
    keys.press(key::right);
    run();
    Screen before = console_screen();
    keys.clock_step_ms = 10;
    search_for_needle();
    keys.type_ahead(key::escape);
    // ESC does not close the window; Enter does, on the screen as it was.
    keys.press(key::escape);
    keys.press(key::enter);
    run();
    auto text_of = [&](int col, int row, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text += static_cast<char>(watch.stopped.at(col + i, row).character);
        return text;
    };
    // Stopped at once: 20 looks of a few kilobytes to 64 KiB each.
    EXPECT_EQ(text_of(25, 12, 30), "The search was stopped at 0%. ");
    // The first byte not yet tried, in the digits the header gives offsets:
    // from offset 2, seventeen pages of 4081 candidates and two blocks.
    EXPECT_EQ(text_of(25, 13, 32), "It had reached offset 00030f03. ");
    EXPECT_EQ(text_of(25, 14, 30), "The cursor stays where it was.");
    EXPECT_EQ(text_of(44, 16, 14), "ENTER continue");
    EXPECT_EQ(watch.stopped.at(25, 12).attribute, 0x2F);
    EXPECT_TRUE(same_cells(before, console_screen()));
    EXPECT_EQ(session.view.cursor_offset, 1);
    // F3 searches again, from the same place, to the end.
    keys.clock_step_ms = 0;
    keys.press(key::f3);
    keys.press(key::enter);
    run();
    EXPECT_EQ(session.view.cursor_offset, 64 * mebibyte - 6);
}
