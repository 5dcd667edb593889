// The named colours hold the attribute bytes the screens are drawn in, so a
// test written with a name still pins the colour a user sees.
#include "console/colours.h"

#include <gtest/gtest.h>

// Compares each named colour with a literal attribute byte, then splits one of them into its
// ground and text colours. The literals stand apart from the constants, so a constant changed by
// mistake fails here even though the tests that use its name go on passing.
TEST(Colours, EachRoleHasItsAttributeByte) {
    // The role serves just to name the row in a failure. Nothing lists the constants by itself, so
    // a new colour is pinned once it has its own row here.
    struct Case {
        const char* role;
        uint8_t attribute, expected;
    } cases[] = {
        {"plain", colour::plain, 0x07},
        {"blank", colour::blank, 0x00},
        {"backdrop", colour::backdrop, 0x07},
        {"shadow", colour::shadow, 0x08},
        {"title_bar", colour::title_bar, 0x2F},
        {"bottom_bar", colour::bottom_bar, 0x2F},
        {"read_only_mark", colour::read_only_mark, 0x4E},
        {"typing_mark", colour::typing_mark, 0x4E},
        {"busy_mark", colour::busy_mark, 0x4E},
        {"header_bar", colour::header_bar, 0x70},
        {"header_label", colour::header_label, 0x78},
        {"header_value", colour::header_value, 0x74},
        {"pane", colour::pane, 0x1F},
        {"page", colour::page, 0x1F},
        {"scroll_bar", colour::scroll_bar, 0x1F},
        {"pane_title", colour::pane_title, 0x1F},
        {"inactive_pane_title", colour::inactive_pane_title, 0x19},
        {"cursor", colour::cursor, 0x2F},
        {"selection", colour::selection, 0x3F},
        {"match", colour::match, 0x60},
        {"difference", colour::difference, 0x1C},
        {"parked_cursor", colour::parked_cursor, 0x22},
        {"edit_field", colour::edit_field, 0x4F},
        {"window", colour::window, 0x2F},
        {"window_dim", colour::window_dim, 0x28},
        {"window_mark", colour::window_mark, 0x24},
        {"alert", colour::alert, 0x4E},
        {"alert_text", colour::alert_text, 0x4F},
        {"file_window", colour::file_window, 0x1F},
        {"file_message", colour::file_message, 0x1E},
        {"field", colour::field, 0x78},
        {"shell_title_bar", colour::shell_title_bar, 0x4F},
        {"shell_hint_bar", colour::shell_hint_bar, 0x1F},
    };
    // EXPECT lets the loop go on, so one run reports each wrong colour.
    for (const Case& c : cases) EXPECT_EQ(c.attribute, c.expected) << c.role;
    // The alert byte 0x4E splits into its high four bits, 4 for the ground, and its low four bits,
    // 14 for the text.
    EXPECT_EQ(colour::background_of(colour::alert), 4);
    EXPECT_EQ(colour::foreground_of(colour::alert), 14);
}
