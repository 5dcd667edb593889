// What the renderer knows of a terminal: its terminfo strings, read and
// expanded once, so that drawing formats nothing through terminfo.
#pragma once

#include <string>
#include <vector>

#include "terminal/numbered.h"

// How one SGR-style string splits around its "ESC [ params m", so that several
// can go out as one sequence. merges is false when it has no such part.
struct Sgr {
    std::string before, params, after;
    bool merges = false;
    std::string whole;
};

struct TerminalStrings {
    int colours = 0;  // 0 without colours
    bool utf8 = true;
    bool auto_margins = false;     // am
    bool wrap_waits = false;       // xenl: a glyph in the last column leaves the wrap pending
    bool erase_in_colour = false;  // bce
    bool move_in_style = false;    // msgr
    bool bold_with_colour = true;  // ncv does not forbid it

    std::string clear, carriage_return, left1, right1, up1, down1;
    std::string margins_off, margins_on, insert_on, insert_off, insert1;
    std::string alt_on, alt_off, alt_enable;  // smacs, rmacs, enacs
    std::string bell, erase_line;
    std::string enter_screen, leave_screen, cursor_shown, cursor_hidden;
    Numbered move, column, row, right, left, up, down, insert, repeat;  // cup hpa vpa cuf cub cuu cud ich rep
    // rep repeats a UTF-8 glyph too; tmux, whatever TERM says, repeats only ASCII.
    bool repeat_utf8 = true;

    Sgr plain, bold, reverse, underline;
    // Each colour's, filled in when first used: a screen uses few of them.
    Sgr foreground[16], background[16];
    const char* colour_strings[2] = {};  // setaf and setab, or setf and setb
    bool ansi_colours = true;
    bool plain_ends_alt = false;  // sgr0 also leaves the line-drawing set

    // The terminal's byte for each VT100 line-drawing letter, 0 where it has none.
    char line_drawing[128] = {};

    // What puts modes back after another program set them: rmkx, csr and
    // XM (with mouse tracking off); kmous says the terminal reports a mouse.
    std::string keypad_off, mouse_off;
    Numbered scroll_region;
    bool has_mouse = false;
    // Its cursor addressing is VT100's (ESC [): the VT100 and xterm private
    // modes apply where the description has no string for them.
    bool vt100_modes = false;
};

// From the terminal setupterm chose. False when it cannot place the cursor.
bool read_terminal_strings(TerminalStrings& strings, bool utf8);

// The string that sets a colour (0-15), from terminfo the first time.
const Sgr& colour_sgr(TerminalStrings& strings, bool background, int colour);
