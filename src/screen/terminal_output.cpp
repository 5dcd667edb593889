#define NCURSES_WIDECHAR 1
#include "screen/terminal_output.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "screen/cp437.h"
#include "screen/terminal_colours.h"

namespace {

struct Pen {
    int foreground = -1;  // -1: the terminal's default, as attributes off leave it
    int background = -1;
    bool bold = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
};

struct Glyph {
    char bytes[4];
    int length;
};

struct Output {
    std::string bytes;  // what the present under way sends
    std::string clear, plain, bold, reverse, margins_off, margins_on;
    std::string foreground[16], background[16];
    const char* move = nullptr;  // cup, its parameters still to fill in
    bool wraps_at_edge = false;  // am: writing the last column moves the cursor on
    bool erase_in_colour = false;
    bool move_in_style = false;  // msgr: moving with attributes on is safe
    int colours = 0;
    Pen pens[256];  // each PC attribute's
    Glyph glyphs[256];
    struct State {
        Pen pen;  // once pen_known
        bool pen_known = false;
        int row = -1, col = -1;  // the cursor; -1 when not known
    } at;                        // the terminal's
};

Output out;
std::string* capture_into = nullptr;

int capture(int byte) {
    capture_into->push_back(static_cast<char>(byte));
    return byte;
}

bool present(const char* value) {
    return value && value != reinterpret_cast<char*>(-1);
}

// The bytes a capability sends, padding worked out as tputs does it.
void append(std::string& into, const char* value, int affected = 1) {
    if (!present(value)) return;
    capture_into = &into;
    tputs(value, affected, capture);
}

std::string expanded(const char* value, int affected = 1) {
    std::string text;
    append(text, value, affected);
    return text;
}

Glyph encode(char32_t code) {
    Glyph glyph{};
    if (code < 0x80) {
        glyph.bytes[0] = static_cast<char>(code);
        glyph.length = 1;
    } else if (code < 0x800) {
        glyph.bytes[0] = static_cast<char>(0xC0 | code >> 6);
        glyph.bytes[1] = static_cast<char>(0x80 | (code & 0x3F));
        glyph.length = 2;
    } else {
        glyph.bytes[0] = static_cast<char>(0xE0 | code >> 12);
        glyph.bytes[1] = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        glyph.bytes[2] = static_cast<char>(0x80 | (code & 0x3F));
        glyph.length = 3;
    }
    return glyph;
}

void set_pen(const Pen& wanted) {
    if (out.at.pen_known && out.at.pen == wanted) return;
    // Only attributes off takes an attribute or a colour away.
    bool takes_away = (out.at.pen.bold && !wanted.bold) || (out.at.pen.reverse && !wanted.reverse) ||
                      (out.at.pen.foreground >= 0 && wanted.foreground < 0) ||
                      (out.at.pen.background >= 0 && wanted.background < 0);
    if (!out.at.pen_known || takes_away) {
        out.bytes += out.plain;
        out.at.pen = Pen{};
        out.at.pen_known = true;
    }
    if (wanted.bold && !out.at.pen.bold) out.bytes += out.bold;
    if (wanted.reverse && !out.at.pen.reverse) out.bytes += out.reverse;
    if (wanted.foreground >= 0 && wanted.foreground != out.at.pen.foreground)
        out.bytes += out.foreground[wanted.foreground];
    if (wanted.background >= 0 && wanted.background != out.at.pen.background)
        out.bytes += out.background[wanted.background];
    out.at.pen = wanted;
}

void go_to(int row, int col) {
    if (out.at.row == row && out.at.col == col) return;
    if (!out.move_in_style && !(out.at.pen_known && out.at.pen == Pen{})) set_pen(Pen{});
    append(out.bytes, tiparm(out.move, row, col));
    out.at.row = row;
    out.at.col = col;
}

// One cell at the cursor. Written with wrapping on, the terminal's last
// cell would scroll the screen where the wrap does not wait (no xenl).
void put(const Glyph& glyph, int height, int width) {
    bool last_cell = out.at.row == height - 1 && out.at.col == width - 1;
    bool margins_off = last_cell && out.wraps_at_edge && !out.margins_off.empty();
    if (margins_off) out.bytes += out.margins_off;
    out.bytes.append(glyph.bytes, glyph.length);
    if (margins_off) out.bytes += out.margins_on;
    // At the right edge where the cursor stands depends on the terminal.
    if (++out.at.col >= width) out.at.row = out.at.col = -1;
}

// ncurses' colour pair 0, in which it clears: white on black.
Pen blank_pen() {
    Pen pen;
    if (out.colours > 0) {
        pen.foreground = 7;
        pen.background = 0;
    }
    return pen;
}

// Clears the whole terminal in pair 0. A terminal that erases in its default
// colours gets blanks written in pair 0 outside the first rows x cols, which
// are about to be painted.
void clear_all(int height, int width, int rows, int cols) {
    out.at.pen_known = false;
    set_pen(blank_pen());
    out.bytes += out.clear;
    out.at.row = out.at.col = 0;
    if (out.colours == 0 || out.erase_in_colour) return;
    static const Glyph space = {{' '}, 1};
    for (int row = 0; row < height; ++row) {
        for (int col = row < rows ? cols : 0; col < width; ++col) {
            go_to(row, col);
            put(space, height, width);
        }
    }
}

void send() {
    const char* data = out.bytes.data();
    size_t left = out.bytes.size();
    while (left > 0) {
        ssize_t count = write(STDOUT_FILENO, data, left);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;  // the terminal has gone: the key wait finds out
        data += count;
        left -= static_cast<size_t>(count);
    }
    out.bytes.clear();
}

void put_cell(const Cell& cell, int height, int width) {
    set_pen(out.pens[cell.attribute]);
    put(out.glyphs[cell.character], height, width);
}

// Changed cells a few apart on a row, as a page's hex digits between their
// blanks: writing the unchanged ones again may cost fewer bytes than a move.
void step_along(const Cell* cells, int col, int height, int width) {
    constexpr int longest_step = 8;
    if (out.at.row < 0 || out.at.col >= col || col - out.at.col > longest_step) return;
    std::string move = expanded(tiparm(out.move, out.at.row, col));
    size_t mark = out.bytes.size();
    Output::State before = out.at;
    for (int between = out.at.col; between < col; ++between) put_cell(cells[between], height, width);
    if (out.bytes.size() - mark <= move.size() && out.at.row == before.row && out.at.col == col) return;
    out.bytes.resize(mark);
    out.at = before;
}

}  // namespace

bool output_prepare(int colours) {
    if (!present(cursor_address) || !present(exit_attribute_mode) || !present(clear_screen)) return false;
    out = Output{};
    out.colours = colours;
    if (colours > 0) {
        bool ansi = present(set_a_foreground) && present(set_a_background);
        if (!ansi && !(present(set_foreground) && present(set_background))) return false;
        for (int colour = 0; colour < 16 && colour < colours; ++colour) {
            // The older setf and setb number colours blue before red.
            int number = ansi ? colour : terminal_colour(colour);
            out.foreground[colour] = expanded(tiparm(ansi ? set_a_foreground : set_foreground, number));
            out.background[colour] = expanded(tiparm(ansi ? set_a_background : set_background, number));
        }
    }
    out.move = cursor_address;
    out.clear = expanded(clear_screen, LINES);
    out.plain = expanded(exit_attribute_mode);
    out.bold = expanded(enter_bold_mode);
    out.reverse = expanded(enter_reverse_mode);
    // Without rmam and smam, or xenl, writing the last cell would scroll the
    // screen; ncurses inserts it instead, and such terminals are left to it.
    if (present(exit_am_mode) && present(enter_am_mode)) {
        out.margins_off = expanded(exit_am_mode);
        out.margins_on = expanded(enter_am_mode);
    } else if (auto_right_margin && !eat_newline_glitch) {
        return false;
    }
    out.wraps_at_edge = auto_right_margin;
    out.erase_in_colour = back_color_erase;
    out.move_in_style = move_standout_mode;
    // ncv: the attributes this terminal cannot show along with colours.
    bool bold_with_colour = colours == 0 || no_color_video < 0 || !(no_color_video & 32);
    for (int attribute = 0; attribute < 256; ++attribute) {
        TerminalStyle style = style_for_attribute(static_cast<uint8_t>(attribute), colours);
        out.pens[attribute] = {style.foreground, style.background, style.bold && bold_with_colour,
                               style.reverse};
        out.glyphs[attribute] = encode(cp437_glyph(static_cast<uint8_t>(attribute)));
    }
    out.bytes.reserve(16384);
    return true;
}

void output_screen(const Screen& screen, const Screen* shown, int height, int width) {
    if (!shown) clear_all(height, width, screen_rows, screen_columns);
    for (int row = 0; row < screen_rows; ++row) {
        for (int col = 0; col < screen_columns; ++col) {
            const Cell& cell = screen.cells[row][col];
            if (shown && shown->cells[row][col] == cell) continue;
            if (out.at.row == row) step_along(screen.cells[row], col, height, width);
            go_to(row, col);
            put_cell(cell, height, width);
        }
    }
    go_to(screen.cursor_row - 1, screen.cursor_col - 1);
    send();
}

void output_notice(const char* text, int height, int width) {
    clear_all(height, width, 0, 0);
    for (int row = 0; *text && row < height; ++row) {
        go_to(row, 0);
        for (int col = 0; *text && *text != '\n'; ++col, ++text) {
            if (col >= width) continue;
            Glyph glyph = {{*text}, 1};
            put(glyph, height, width);
        }
        if (*text) ++text;
    }
    go_to(0, 0);
    send();
}

void output_finish(int height) {
    out.bytes += out.plain;
    out.at.pen_known = false;
    send();
    // mvcur writes through the stream given to newterm.
    mvcur(-1, -1, height - 1, 0);
    fflush(stdout);
}
