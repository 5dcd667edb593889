// What the renderer knows of a terminal: its terminfo strings, read and
// expanded once, so that drawing formats nothing through terminfo.
#pragma once

#include <string>
#include <vector>

// A string with numeric parameters, taken apart into text and numbers: each
// number is a parameter plus a fixed offset (cup's %i, rep's count less one).
// A string that will not come apart so keeps its terminfo form and goes
// through tparm when used.
struct Numbered {
    struct Piece {
        std::string text;  // sent before the number
        int param = -1;    // 0 or 1; -1: no number follows
        int offset = 0;
    };
    std::vector<Piece> pieces;
    int fixed = 0;              // the bytes of the pieces' text, numbers apart
    const char* raw = nullptr;  // terminfo's form, when the pieces would not do
    // Where each parameter is sent once, as moves do, its offset, for the
    // length without walking the pieces; otherwise simple is false.
    bool simple = false;
    int offsets[2] = {0, 0};
    bool sends[2] = {false, false};
    bool present() const { return !pieces.empty() || raw; }
};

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

    std::string clear, carriage_return, left1, right1, up1, down1, home;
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

void numbered_append(std::string& into, const Numbered& numbered, int a, int b = 0);
int numbered_length_walked(const Numbered& numbered, int a, int b);
// The longest a number makes a string: room enough for numbered_write.
constexpr int numbered_room = 24;
// Writes the filled-in string at into (fixed + numbered_room bytes free) and
// returns its length; only for strings that are not raw.
int numbered_write(char* into, const Numbered& numbered, int a, int b = 0);

inline int decimal_digits(int value) {
    if (value < 0) return 1 + decimal_digits(-value);
    return value < 10      ? 1
           : value < 100   ? 2
           : value < 1000  ? 3
           : value < 10000 ? 4
                           : 5 + (value >= 100000) * 5;
}

inline int numbered_length(const Numbered& numbered, int a, int b = 0) {
    if (!numbered.simple) return numbered_length_walked(numbered, a, b);
    return numbered.fixed + (numbered.sends[0] ? decimal_digits(a + numbered.offsets[0]) : 0) +
           (numbered.sends[1] ? decimal_digits(b + numbered.offsets[1]) : 0);
}
