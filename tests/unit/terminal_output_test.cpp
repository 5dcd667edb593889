// What the renderer sends, played on a small model of a VT100-style
// terminal: from any screen to any other, the model must show the console,
// glyphs, colours, last cell and cursor, for terminals with and without rep,
// automatic margins, a pending wrap, colours and a line-drawing set.
#include "terminal/terminal_output.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "terminal/line_drawing.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminal_strings.h"
#include "terminal/terminfo.h"

namespace {

// Checks the renderer by playing its output on Model, a terminal kept in memory, and comparing the
// resulting cells with the looks the console's cells should have. A test loads a terminal type,
// reads its strings, may alter them, and passes them to output_prepare before it paints. Each
// paint's bytes are fetched with output_take and played on the model, whose cells, pen, cursor and
// modes carry over to the next paint. Look is the common form in which shown and expected cells
// are compared. Unknown sequences are reported as test failures, so the renderer can't use
// something the model would silently ignore.
struct Look {
    char32_t glyph = ' ';
    int foreground = -1;  // -1: the terminal's default
    int background = -1;
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    bool operator==(const Look&) const = default;
};

// A VT100 line-drawing letter as such a terminal shows it.
char32_t line_glyph(char letter) {
    switch (letter) {
        case 'q': return U'─';
        case 'x': return U'│';
        case 'l': return U'┌';
        case 'k': return U'┐';
        case 'm': return U'└';
        case 'j': return U'┘';
        case 't': return U'├';
        case 'u': return U'┤';
        case 'w': return U'┬';
        case 'v': return U'┴';
        case 'n': return U'┼';
        case 'a': return U'▒';
        case '~': return U'·';
        case '`': return U'◆';
        case '-': return U'↑';
        case '.': return U'↓';
        case '0': return U'█';
        case 'f': return U'°';
        case 'g': return U'±';
        case 'y': return U'≤';
        case 'z': return U'≥';
        case '{': return U'π';
        case '}': return U'£';
    }
    // look_of takes its expected glyphs from this same table, so both sides agree on what a letter
    // shows.
    return U'?';
}

// Holds the grid, the pen and the modes of one terminal, with rows and columns counted from 0. The
// constructor's flags choose how it treats the right margin, erasing and rep, the points on which
// the tested terminals differ.
class Model {
   public:
    // repeats_utf8 false: rep after a UTF-8 glyph does nothing, as in tmux.
    Model(int height, int width, bool erase_in_colour, bool auto_margins, bool wrap_waits,
          bool repeats_utf8 = true)
        : height(height),
          width(width),
          erase_in_colour(erase_in_colour),
          wrap_waits(wrap_waits),
          wraps(auto_margins),
          repeats_utf8(repeats_utf8),
          cells(height * width) {}

    void play(const std::string& bytes) {
        for (size_t i = 0; i < bytes.size();) {
            unsigned char byte = bytes[i];
            if (byte == 0x1B) {
                // escape() returns the index just past the sequence, where reading goes on.
                i = escape(bytes, i + 1);
                continue;
            }
            ++i;
            switch (byte) {
                case 0: continue;  // padding
                case '\r': col = 0, pending = false; continue;
                case '\n': line_feed(); continue;
                case '\b':
                    // When a wrap is pending, a backspace only cancels it and the cursor stays in
                    // the last column.
                    if (col > 0 && !pending) --col;
                    pending = false;
                    continue;
                // Shift out selects G1 and shift in selects G0; the letters turn into line glyphs
                // only if the selected set was designated as line drawing.
                case 0x0E: shifted = true; continue;
                case 0x0F: shifted = false; continue;
                case 0x07: ++bells; continue;
            }
            if (byte < 0x20) {
                ADD_FAILURE() << "control " << int(byte);
                continue;
            }
            char32_t code = byte;
            if (byte >= 0x80) {
                // Sequences of two and three bytes are decoded, which covers code points up to
                // U+FFFF. E2 94 80 gives 2, then 0x94, then 0x2500, the horizontal line.
                int length = byte < 0xE0 ? 2 : 3;
                code = length == 2 ? byte & 0x1F : byte & 0x0F;
                for (int k = 1; k < length; ++k) code = code << 6 | (bytes[i++] & 0x3F);
            } else if (shifted ? g1_lines : g0_lines) {
                code = line_glyph(static_cast<char>(byte));
            }
            put(code);
            // A last of 0 makes a rep that follows do nothing.
            if (byte >= 0x80 && !repeats_utf8) last = 0;
        }
    }

    const Look& at(int row, int col) const { return cells[row * width + col]; }
    int row = 0, col = 0;
    bool pending = false;  // a glyph in the last column, the wrap still to come
    bool cursor_visible = true;
    bool scrolled = false;
    int bells = 0;

   private:
    // Moving past the bottom row keeps the cursor there and sets scrolled. The cells aren't
    // shifted, since expect_shows rejects a scroll in any case.
    void line_feed() {
        pending = false;
        if (++row == height) {
            scrolled = true;
            row = height - 1;
        }
    }

    // Takes the index after the ESC and returns the index after the whole sequence.
    size_t escape(const std::string& bytes, size_t i) {
        char kind = bytes[i];
        if (kind == '(' || kind == ')') {
            (kind == '(' ? g0_lines : g1_lines) = bytes[i + 1] == '0';
            return i + 2;
        }
        if (kind == 'M') {  // reverse index
            // On the top row a real terminal would scroll down; here the cursor just stays.
            if (row > 0) --row;
            pending = false;
            return i + 1;
        }
        // Saving and restoring the cursor and the keypad modes are accepted without effect.
        if (kind == '7' || kind == '8' || kind == '=' || kind == '>') return i + 1;
        if (kind != '[') {
            ADD_FAILURE() << "ESC " << kind;
            return i + 1;
        }
        // Parameters run up to the final byte, the first one from 0x40 to 0x7E.
        size_t end = ++i;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        std::string text = bytes.substr(i, end - i);
        bool mode = !text.empty() && text[0] == '?';
        std::vector<int> n;
        size_t at = mode ? 1 : 0;
        // An empty parameter counts as 0: "1;44" gives {1, 44}, ";5" gives {0, 5} and an empty
        // text gives {0}. So n has at least one entry, which control() needs as it reads n[0]
        // unchecked.
        while (at <= text.size()) {
            size_t semicolon = text.find(';', at);
            if (semicolon == std::string::npos) semicolon = text.size();
            n.push_back(semicolon > at ? std::stoi(text.substr(at, semicolon - at)) : 0);
            at = semicolon + 1;
        }
        control(bytes[end], mode, n);
        return end + 1;
    }

    void control(char final, bool mode, const std::vector<int>& n) {
        // For moves, rep and inserts, a count that is left out or 0 means 1.
        int count = n[0] ? n[0] : 1;
        switch (final) {
            case 'H':
                // Positions arrive counted from 1 and are clamped to the grid: row 99 on 24 rows
                // becomes index 23.
                row = std::min(height - 1, n[0] ? n[0] - 1 : 0);
                col = std::min(width - 1, n.size() > 1 && n[1] ? n[1] - 1 : 0);
                break;
            case 'A': row = std::max(0, row - count); break;
            case 'B': row = std::min(height - 1, row + count); break;
            case 'C': col = std::min(width - 1, col + count); break;
            case 'D': col = std::max(0, (pending ? width - 1 : col) - count); break;
            case 'G': col = std::min(width - 1, count - 1); break;
            case 'd': row = std::min(height - 1, count - 1); break;
            case 'J':
                // 2 clears the whole grid, while other values clear from the cursor to the end;
                // the cursor stays where it is in both cases.
                if (n[0] == 2)
                    for (Look& cell : cells) cell = blank();
                else
                    for (int cell = row * width + col; cell < height * width; ++cell) cells[cell] = blank();
                break;
            case 'K':
                for (int c = col; c < width; ++c) cells[row * width + c] = blank();
                break;
            case 'b':
                if (last)
                    for (int k = 0; k < count; ++k) put(last);
                // This returns instead of breaking out, so a wrap left pending by the last
                // repeated glyph survives.
                return;
            case '@':
                // Cells move right starting from the end, so each is read before it is
                // overwritten. At column 78 of 80 with a count of 1, cell 79 takes cell 78, which
                // then turns blank.
                for (int c = width - 1; c >= col + count; --c)
                    cells[row * width + c] = cells[row * width + c - count];
                for (int c = col; c < col + count && c < width; ++c) cells[row * width + c] = blank();
                break;
            case 'h':
            case 'l':
                // Private mode 7 is automatic wrapping and 25 is cursor visibility, while plain
                // mode 4 is insert mode.
                if (mode && n[0] == 7) wraps = final == 'h';
                if (mode && n[0] == 25) cursor_visible = final == 'h';
                if (!mode && n[0] == 4) inserting = final == 'h';
                break;
            case 'c':  // the Linux console's cursor shape
                if (mode) return;
                ADD_FAILURE() << "CSI c";
                break;
            // A colour change must not cancel a pending wrap, so this returns before the reset
            // below.
            case 'm': sgr(n); return;
            default: ADD_FAILURE() << "CSI " << final;
        }
        // Cursor moves, erasing, counted inserts and mode switches cancel a pending wrap.
        pending = false;
    }

    // Applies the codes in order to the pen, which later glyphs copy. 31 sets foreground 1, 91
    // sets the bright 9, and 38;5;208 sets 208. Codes without a branch fail the test.
    void sgr(const std::vector<int>& n) {
        for (size_t k = 0; k < n.size(); ++k) {
            int code = n[k];
            if (code == 0)
                pen = Look{};
            else if (code == 1)
                pen.bold = true;
            else if (code == 7)
                pen.reverse = true;
            else if (code == 4)
                pen.underline = true;
            else if (code >= 30 && code <= 37)
                pen.foreground = code - 30;
            else if (code >= 40 && code <= 47)
                pen.background = code - 40;
            else if (code >= 90 && code <= 97)
                pen.foreground = code - 90 + 8;
            else if (code >= 100 && code <= 107)
                pen.background = code - 100 + 8;
            else if ((code == 38 || code == 48) && k + 2 < n.size() && n[k + 1] == 5) {
                (code == 38 ? pen.foreground : pen.background) = n[k + 2];
                // Skips the 5 and the colour number, which would otherwise be read as codes of
                // their own.
                k += 2;
            } else
                ADD_FAILURE() << "SGR " << code;
        }
    }

    // An erased cell takes the default look, not the pen's; with erase_in_colour it gets the pen's
    // background as well.
    Look blank() const {
        Look look;
        if (erase_in_colour) look.background = pen.background;
        return look;
    }

    void put(char32_t code) {
        // The wrap held back at the last column happens now, before the new glyph is placed.
        if (pending && wraps) {
            col = 0;
            line_feed();
        }
        pending = false;
        Look look = pen;
        look.glyph = code;
        // Kept for rep, which repeats the glyph with whatever pen is set by then.
        last = code;
        // Insert mode pushes the rest of the row one cell right, and the cell in the last column
        // is lost.
        if (inserting)
            for (int c = width - 1; c > col; --c) cells[row * width + c] = cells[row * width + c - 1];
        cells[row * width + col] = look;
        // In the last column there are three outcomes: wait with the wrap pending, wrap at once,
        // or stay put without margins so that the next glyph overwrites this one. Wrapping at once
        // on the bottom row counts as a scroll.
        if (col < width - 1) {
            ++col;
        } else if (wraps && wrap_waits) {
            pending = true;
        } else if (wraps) {
            col = 0;
            line_feed();
        }
    }

    int height, width;
    bool erase_in_colour, wrap_waits, wraps, repeats_utf8;
    std::vector<Look> cells;
    Look pen;
    char32_t last = ' ';
    bool inserting = false, shifted = false, g0_lines = false, g1_lines = false;
};

// What a cell should look like on a terminal with these strings.
Look look_of(const Cell& cell, const TerminalStrings& strings) {
    // The renderer's own style and glyph tables are used, so this checks that the right look
    // arrives at the right cell, not that the tables are well chosen.
    TerminalStyle style = style_for_attribute(cell.attribute, strings.colours);
    Look look{cp437_glyph(cell.character),
              style.foreground,
              style.background,
              style.bold && strings.bold_with_colour,
              style.reverse,
              style.underline && !strings.underline.whole.empty()};
    // Without UTF-8 a cell shows its line-drawing glyph if the terminal's set has that letter,
    // else the ASCII substitute.
    if (!strings.utf8) {
        char letter = vt100_letter(cell.character);
        bool has_it = letter && strings.line_drawing[static_cast<unsigned char>(letter)] != 0;
        look.glyph = has_it ? line_glyph(letter) : static_cast<char32_t>(cp437_ascii(cell.character));
    }
    return look;
}

// Compares every cell of the terminal, including those beyond the grid, and then the cursor. The
// first wrong cell ends the function, since ASSERT_EQ returns from it.
void expect_shows(const Model& model, const Screen& screen, const TerminalStrings& strings, int height,
                  int width) {
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            Look wanted;
            if (row < screen.rows && col < screen.columns) {
                wanted = look_of(screen.at(col + 1, row + 1), strings);
            } else if (strings.colours > 0) {
                // Outside the grid a colour terminal must show white on black blanks, not its own
                // default colours.
                wanted.foreground = 7;
                wanted.background = 0;
            }
            const Look& shown = model.at(row, col);
            // A blank's foreground does not show; how it got there may differ.
            bool blank = wanted.glyph == ' ' && shown.glyph == ' ' && !wanted.reverse && !wanted.underline;
            if (blank) wanted.foreground = shown.foreground, wanted.bold = shown.bold;
            ASSERT_EQ(shown, wanted) << "cell " << col + 1 << "," << row + 1 << " wanted U+" << std::hex
                                     << static_cast<int>(wanted.glyph) << " shown U+"
                                     << static_cast<int>(shown.glyph);
        }
    EXPECT_FALSE(model.scrolled);
    // A row the terminal lacks hides the cursor, or it stands on the last row.
    int cursor_row = screen.cursor_row;
    // Cursor row 25 on a terminal of 24 rows must leave the cursor hidden, or standing on row 24
    // if the terminal has no string to hide it.
    if (cursor_row > height && !strings.cursor_hidden.empty()) {
        EXPECT_FALSE(model.cursor_visible);
        return;
    }
    EXPECT_TRUE(model.cursor_visible);
    EXPECT_EQ(model.row, std::min(cursor_row, height) - 1);
    // The screen counts its columns from 1, the model from 0.
    EXPECT_EQ(model.col, screen.cursor_col - 1);
}

// One terminal to test: a terminfo type, whether output is UTF-8, and a function that edits the
// strings read from terminfo to imitate a variant.
struct Kind {
    const char* name;
    const char* type;
    bool utf8;
    void (*change)(TerminalStrings&);
};

void no_change(TerminalStrings&) {}
void without_rep(TerminalStrings& strings) {
    // An empty Numbered stands for a capability the terminal doesn't have.
    strings.repeat = Numbered{};
}
void rep_of_ascii_only(TerminalStrings& strings) {
    strings.repeat_utf8 = false;
}
void wrap_at_once_insert_mode(TerminalStrings& strings) {
    // With no pending wrap and no way to switch margins off, a glyph written straight into the
    // last cell would scroll the model, so the renderer has to get it there by inserting.
    strings.wrap_waits = false;
    strings.margins_off.clear();
}
void wrap_at_once_insert_count(TerminalStrings& strings) {
    wrap_at_once_insert_mode(strings);
    // Taking insert mode and the single insert away as well leaves the counted insert.
    strings.insert_on.clear();
    strings.insert1.clear();
}
void no_margins(TerminalStrings& strings) {
    // The model then stays in the last column after a glyph there, and there is no switch for
    // margins to send.
    strings.auto_margins = false;
    strings.margins_off.clear();
}
void no_line_drawing(TerminalStrings& strings) {
    // look_of then finds no letter in the set and expects ASCII.
    for (char& letter : strings.line_drawing) letter = 0;
}
void absolute_moves_only(TerminalStrings& strings) {
    // With relative moves and single-axis moves gone, positioning by row and column together is
    // what remains.
    strings.column = strings.row = strings.right = strings.left = strings.up = strings.down = Numbered{};
    strings.left1 = strings.right1 = strings.up1 = strings.down1 = "";
}

const Kind kinds[] = {
    {"xterm-256color: rep, margins switch, bce", "xterm-256color", true, no_change},
    {"xterm-256color without rep", "xterm-256color", true, without_rep},
    {"xterm-256color under tmux: rep of ASCII only", "xterm-256color", true, rep_of_ascii_only},
    {"wrap at once, insert mode for the last cell", "xterm-256color", true, wrap_at_once_insert_mode},
    {"wrap at once, counted insert for the last cell", "xterm-256color", true, wrap_at_once_insert_count},
    {"no automatic margins", "xterm-256color", true, no_margins},
    {"absolute moves only", "xterm-256color", true, absolute_moves_only},
    {"tmux-256color: no bce", "tmux-256color", true, no_change},
    {"xterm: 8 colours, bright as bold", "xterm", true, no_change},
    {"rxvt", "rxvt", true, no_change},
    {"linux", "linux", false, no_change},
    {"screen, line drawing by shift", "screen", false, no_change},
    {"vt220: no colours, line drawing", "vt220", false, no_change},
    {"vt100 without a line-drawing set: ASCII", "vt100", false, no_line_drawing},
    {"rxvt without rep or pending wrap, 8 colours", "rxvt", true, wrap_at_once_insert_mode},
};

// Few attributes and glyphs, so that runs of equal cells come up.
void fill_random(Screen& screen, std::mt19937& random) {
    const uint8_t attributes[] = {0x07, 0x1F, 0x70, 0x4E, 0x08, 0x2F, 0x9C, 0x00, 0x78, 0x19};
    const uint8_t glyphs[] = {' ', 'a', 0xCD, 0xBA, 0xC9, 0xB1, 0xFA, 0x1E, 0x00, 0xFF, 0x82};
    // About two cells in three draw from the short glyph list; the others take any byte value, so
    // the whole character set comes up too.
    for (Cell& cell : screen.cells)
        cell = {random() % 3 ? glyphs[random() % 11] : static_cast<uint8_t>(random()),
                attributes[random() % 10]};
    // The cells were written directly, so they have to be marked for the next paint to look at
    // them.
    screen.mark_all();
    screen.cursor_row = 1 + random() % screen.rows;
    screen.cursor_col = 1 + random() % screen.columns;
}

}  // namespace

// For each kind and shape, paints a random screen from nothing and then 80 further states, each on
// top of the one before. The model is compared after every paint, so a wrong assumption about what
// the terminal already shows comes out at the step that made it.
TEST(TerminalOutput, EveryScreenReachesEveryOtherOnEveryKindOfTerminal) {
    for (const Kind& kind : kinds) {
        ASSERT_TRUE(terminfo_load(kind.type)) << kind.type;
        TerminalStrings strings;
        ASSERT_TRUE(read_terminal_strings(strings, kind.utf8));
        // The edits must come after reading, which fills the strings, and before output_prepare
        // takes them.
        kind.change(strings);
        // The least grid on a terminal of its size, one row shorter and one
        // larger; and a grid of the terminal's size, its last cell the
        // terminal's.
        struct Shape {
            int height, width, grid_rows, grid_columns;
        };
        for (auto [height, width, grid_rows, grid_columns] :
             {Shape{25, 80, 25, 80}, Shape{24, 80, 25, 80}, Shape{30, 90, 25, 80}, Shape{30, 90, 30, 90}}) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(width) + "x" + std::to_string(height) +
                         ", grid " + std::to_string(grid_columns) + "x" + std::to_string(grid_rows));
            output_prepare(strings);
            // The fixed seed gives each shape the same run every time, so a failure can be
            // repeated.
            std::mt19937 random(7);
            Screen screen(grid_columns, grid_rows);
            fill_random(screen, random);
            // The model takes its behaviour from the edited strings, so the terminal acts as the
            // renderer was told it does.
            Model model(height, width, strings.erase_in_colour, strings.auto_margins, strings.wrap_waits,
                        strings.repeat_utf8);
            model.play(strings.alt_enable);  // as the terminal is taken
            output_screen(screen, height, width);
            model.play(output_take());
            expect_shows(model, screen, strings, height, width);
            // A failed ASSERT inside expect_shows leaves only that function; this check is what
            // ends the steps.
            for (int step = 0; step < 80 && !HasFatalFailure(); ++step) {
                // Clearing the marks after each paint leaves the next one with just this step's
                // changes.
                screen.mark_clean();
                if (step % 10 == 9) {
                    fill_random(screen, random);  // another screen altogether
                } else {
                    int changes = 1 + random() % 12;
                    for (int k = 0; k < changes; ++k) {
                        int row = random() % screen.rows, col = random() % screen.columns;
                        Cell& cell = screen.at(col + 1, row + 1);
                        // Taking the attribute of the row's first cell makes neighbouring changes
                        // share colours, so they can go out as one run.
                        cell = {static_cast<uint8_t>(random() % 4 ? random() : ' '),
                                screen.at(1, row + 1).attribute};
                        screen.mark(col + 1, col + 1, row + 1);
                    }
                    if (step % 3 == 0) {  // a run, as a frame's edge
                        int row = random() % screen.rows, first = random() % screen.columns;
                        // first is below the column count, so the divisor is at least 1 and last
                        // stays inside the row. With 80 columns and first 70, last falls between
                        // 70 and 79.
                        int last = first + static_cast<int>(random() % (screen.columns - first));
                        // On these steps the run ends in the bottom right cell, the one that can
                        // make a terminal scroll.
                        if (step % 6 == 0)
                            row = screen.rows - 1, last = screen.columns - 1;  // into the last cell
                        for (int col = first; col <= last; ++col) screen.at(col + 1, row + 1) = {0xCD, 0x2F};
                        screen.mark(first + 1, last + 1, row + 1);
                    }
                    if (step % 4 == 0) {
                        // The last cell also changes on its own with any glyph, as its handling
                        // depends on the margin strings.
                        screen.at(screen.columns, screen.rows) = {static_cast<uint8_t>(random()),
                                                                  static_cast<uint8_t>(random() & 0x7F)};
                        screen.mark(screen.columns, screen.columns, screen.rows);
                    }
                    screen.cursor_row = 1 + random() % screen.rows;
                    screen.cursor_col = 1 + random() % screen.columns;
                }
                output_screen(screen, height, width);
                model.play(output_take());
                expect_shows(model, screen, strings, height, width);
            }
        }
        // Unloads this type before the next kind loads its own.
        terminfo_unload();
    }
}

// Without UTF-8 the scroll bar's pieces and the backdrop stay apart: through
// the line-drawing set where the terminal has one (its arrows where it has
// them), else as ASCII.
TEST(TerminalOutput, WithoutUtf8TheScrollBarAndTheBackdropDiffer) {
    // Each case gives the expected glyphs in the order of pieces, one character for each.
    struct Case {
        const char* type;
        bool line_set;
        // backdrop, up arrow, track, marker, down arrow, a double line (single in the set)
        std::u32string shown;
    } cases[] = {
        {"tmux-256color", true, U"▒↑·◆↓─"},
        {"xterm-256color", true, U"▒^·◆v─"},
        {"vt220", true, U"▒^·◆v─"},
        {"vt100", false, U":^.#v="},
    };
    const uint8_t pieces[] = {0xB1, 0x1E, 0xB0, 0xFE, 0x1F, 0xCD};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(terminfo_load(c.type));
        TerminalStrings strings;
        ASSERT_TRUE(read_terminal_strings(strings, false));
        // Clearing the letters turns this case into a terminal limited to ASCII, where a double
        // line comes out as '='.
        if (!c.line_set) no_line_drawing(strings);
        output_prepare(strings);
        Screen screen;
        for (int i = 0; i < 6; ++i) screen.at(i + 1, 1) = {pieces[i], 0x1F};
        screen.mark_all();
        Model model(25, 80, strings.erase_in_colour, strings.auto_margins, strings.wrap_waits);
        model.play(strings.alt_enable);
        output_screen(screen, 25, 80);
        model.play(output_take());
        std::u32string shown;
        // Only glyphs are collected; colours are left to the test above.
        for (int i = 0; i < 6; ++i) shown += model.at(0, i).glyph;
        EXPECT_EQ(shown, c.shown);
        terminfo_unload();
    }
}

// Starts from a terminal full of coloured text and expects the notice to replace all of it, on a
// black background, with the cursor back at the top left.
TEST(TerminalOutput, TheSizeNoticeShowsAloneAtTheTopLeft) {
    ASSERT_TRUE(terminfo_load("screen"));
    TerminalStrings strings;
    ASSERT_TRUE(read_terminal_strings(strings, true));
    output_prepare(strings);
    // This model does not erase in colour, so an erased cell has the default background, -1. The
    // checks for background 0 therefore pass only where blanks were written as black spaces.
    Model model(20, 70, false, true, true);
    // Fills 69 of 70 columns with bold '#' on blue, so old glyphs or colours left behind would
    // show. Stopping short of the last column keeps the filling from leaving a wrap pending.
    for (int row = 1; row <= 20; ++row)
        model.play("\x1b[" + std::to_string(row) + ";1H\x1b[1;44m" + std::string(69, '#'));
    output_notice("Pemrod needs 80x24; this terminal is 70x20", 20, 70);
    model.play(output_take());
    std::string text;
    for (int col = 0; col < 70; ++col) {
        text += static_cast<char>(model.at(0, col).glyph);
        EXPECT_EQ(model.at(0, col).background, 0);
    }
    // The notice is 42 characters long; the 43rd must already be blank.
    EXPECT_EQ(text.substr(0, 43), "Pemrod needs 80x24; this terminal is 70x20 ");
    for (int row = 1; row < 20; ++row)
        for (int col = 0; col < 70; ++col) {
            EXPECT_EQ(model.at(row, col).glyph, U' ');
            EXPECT_EQ(model.at(row, col).background, 0);
        }
    EXPECT_EQ(model.row, 0);
    EXPECT_EQ(model.col, 0);
    terminfo_unload();
}

// Each line of the notice on a row of its own, broken between words where
// the terminal is too narrow for it, so the way out is never cut off.
TEST(TerminalOutput, TheSizeNoticeBreaksItsLinesBetweenWords) {
    ASSERT_TRUE(terminfo_load("screen"));
    TerminalStrings strings;
    ASSERT_TRUE(read_terminal_strings(strings, true));
    output_prepare(strings);
    // The rows expected from the top of the terminal at one width. An empty string asks for a
    // blank row after the text.
    struct Case {
        int width;
        std::vector<std::string> rows;
    };
    // At width 30 the first row stops after "this", since "terminal" would make it 33. At width 9,
    // "is 60x20." would take exactly 9 columns and is still broken, so the text keeps out of the
    // last column. That case lists just the first 8 rows of a longer notice.
    const Case cases[] = {
        {60,
         {"Pemrod needs 80x24; this terminal is 60x20.", "Make it larger to go on, or press ESC to leave.",
          ""}},
        {30,
         {"Pemrod needs 80x24; this", "terminal is 60x20.", "Make it larger to go on, or",
          "press ESC to leave.", ""}},
        {9, {"Pemrod", "needs", "80x24;", "this", "terminal", "is", "60x20.", "Make it"}},
    };
    for (const Case& c : cases) {
        Model model(20, c.width, false, true, true);
        output_notice(
            "Pemrod needs 80x24; this terminal is 60x20.\nMake it larger to go on, or press ESC to leave.",
            20, c.width);
        model.play(output_take());
        for (size_t row = 0; row < c.rows.size(); ++row) {
            std::string text;
            for (int col = 0; col < c.width; ++col) text += static_cast<char>(model.at(row, col).glyph);
            // Padding to the full width also checks that nothing follows the words on their row.
            EXPECT_EQ(text, c.rows[row] + std::string(c.width - c.rows[row].size(), ' '))
                << "width " << c.width << ", row " << row;
        }
        EXPECT_EQ(model.row, 0);
        EXPECT_EQ(model.col, 0);
    }
    terminfo_unload();
}

// Only the cells written since the last paint are looked at: a cell changed
// behind the console's back (no dirty mark) stays as the terminal shows it.
TEST(TerminalOutput, APaintLooksOnlyAtTheCellsWritten) {
    ASSERT_TRUE(terminfo_load("xterm-256color"));
    TerminalStrings strings;
    ASSERT_TRUE(read_terminal_strings(strings, true));
    output_prepare(strings);
    Screen screen;
    screen.mark_all();
    output_screen(screen, 25, 80);
    // Taking the first paint's bytes away leaves the later searches with only what the next paints
    // send.
    output_take();
    screen.mark_clean();
    // Written straight into the cell without a mark, so the next paint must not send it.
    screen.at(11, 4) = {'x', 0x07};
    output_screen(screen, 25, 80);
    EXPECT_EQ(output_take().find('x'), std::string::npos);
    // Marks column 11 alone on row 4; the same cell now has to reach the terminal.
    screen.mark(11, 11, 4);
    output_screen(screen, 25, 80);
    EXPECT_NE(output_take().find('x'), std::string::npos);
    terminfo_unload();
}
