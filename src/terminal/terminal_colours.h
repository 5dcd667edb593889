// How a PC attribute byte shows on a terminal with 16, 8 or no colours.
#pragma once

#include <cstdint>

// The standard terminal colour (0-15, ANSI order) of a PC colour (0-15,
// blue before red).
int terminal_colour(int pc_colour);

struct TerminalStyle {
    int foreground;  // terminal colour, or -1 on a terminal without colours
    int background;
    bool bold;
    bool reverse;
    bool underline = false;
};

// On 8 colours a bright foreground is shown bold and a bright background as
// the dark one; text never in its own ground's colour (see stand_in).
// Without colours see monochrome_style.
TerminalStyle style_for_attribute(uint8_t attribute, int colours);
