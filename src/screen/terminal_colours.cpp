/*
 * Turns PC attribute bytes into the colours, bold and reverse a terminal can show.
 */
#include "screen/terminal_colours.h"

namespace {

// Swaps the red and blue bits: PC blue 1 becomes 4.
constexpr int pc_to_terminal[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

}  // namespace

int terminal_colour(int pc_colour) {
    return pc_to_terminal[pc_colour & 15];
}

TerminalStyle style_for_attribute(uint8_t attribute, int colours) {
    int foreground = attribute & 15;
    int background = attribute >> 4 & 15;
    if (colours >= 16) return {terminal_colour(foreground), terminal_colour(background), false, false};
    bool bright = foreground >= 8;
    if (colours >= 8)
        return {terminal_colour(foreground & 7), terminal_colour(background & 7), bright, false};
    // Below eight colours, 0x70 becomes reverse and 0x0F bold.
    return {-1, -1, bright, (background & 7) != 0};
}
