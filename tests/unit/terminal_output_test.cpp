// What terminal_output sends, played on a small model of the terminal: the
// model must end up showing the console, glyph, colours and cursor, after a
// whole paint and after each paint of differences.
#include "screen/terminal_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/cp437.h"
#include "screen/terminal_colours.h"

// Last: term.h names capabilities by macros that would clash with the above.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>

namespace {

struct Look {
    char32_t glyph = ' ';
    int foreground = -1;  // -1: the terminal's default
    int background = -1;
    bool bold = false;
    bool reverse = false;
    bool operator==(const Look&) const = default;
};

// Enough of a VT100-style terminal for the sequences these descriptions send.
class Model {
   public:
    Model(int height, int width, bool erase_in_colour)
        : height(height), width(width), erase_in_colour(erase_in_colour), cells(height * width) {}

    void play(const std::string& bytes) {
        for (size_t i = 0; i < bytes.size();) {
            unsigned char byte = bytes[i];
            if (byte == 0x1B) {
                i = escape(bytes, i + 1);
            } else if (byte < 0x20) {
                if (byte == '\r') col = 0, pending = false;
                ++i;
            } else {
                int length = byte < 0xE0 ? (byte < 0xC0 ? 1 : 2) : 3;
                char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : byte & 0x0F;
                for (int k = 1; k < length; ++k) code = code << 6 | (bytes[i + k] & 0x3F);
                put(code);
                i += length;
            }
        }
    }

    const Look& at(int row, int col) const { return cells[row * width + col]; }
    int row = 0, col = 0;
    bool pending = false;  // a character at the right edge, the wrap still to come
    bool scrolled = false;

   private:
    size_t escape(const std::string& bytes, size_t i) {
        if (bytes[i] == '(') return i + 2;
        if (bytes[i] != '[') return i + 1;
        size_t end = ++i;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        std::string text = bytes.substr(i, end - i);
        bool mode = !text.empty() && text[0] == '?';
        std::vector<int> numbers;
        size_t at = mode ? 1 : 0;
        while (at <= text.size()) {
            size_t semicolon = text.find(';', at);
            if (semicolon == std::string::npos) semicolon = text.size();
            numbers.push_back(semicolon > at ? std::stoi(text.substr(at, semicolon - at)) : 0);
            at = semicolon + 1;
        }
        control(bytes[end], mode, numbers);
        return end + 1;
    }

    void control(char final, bool mode, const std::vector<int>& n) {
        switch (final) {
            case 'H':
                row = n.size() > 0 && n[0] ? n[0] - 1 : 0;
                col = n.size() > 1 && n[1] ? n[1] - 1 : 0;
                pending = false;
                break;
            case 'J':
                for (int cell = row * width + col; cell < height * width; ++cell) cells[cell] = blank();
                break;
            case 'h':
            case 'l':
                if (mode && n[0] == 7) wraps = final == 'h';
                break;
            case 'm':
                for (size_t k = 0; k < n.size(); ++k) {
                    int code = n[k];
                    if (code == 0)
                        pen = Look{};
                    else if (code == 1)
                        pen.bold = true;
                    else if (code == 7)
                        pen.reverse = true;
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
                        k += 2;
                    } else
                        ADD_FAILURE() << "SGR " << code;
                }
                break;
            default: ADD_FAILURE() << "CSI " << final;
        }
    }

    Look blank() const {
        Look look;
        if (erase_in_colour) look.background = pen.background;
        return look;
    }

    void put(char32_t code) {
        if (pending && wraps) {
            col = 0;
            pending = false;
            if (++row == height) {
                scrolled = true;
                row = height - 1;
            }
        }
        Look look = pen;
        look.glyph = code;
        cells[row * width + col] = look;
        if (col == width - 1)
            pending = true;
        else
            ++col;
    }

    int height, width;
    bool erase_in_colour;
    std::vector<Look> cells;
    Look pen;
    bool wraps = true;
};

// Runs output calls with standard output going to a file; what they wrote.
template <typename Calls>
std::string sent(Calls calls) {
    fflush(stdout);
    FILE* file = tmpfile();
    int saved = dup(STDOUT_FILENO);
    dup2(fileno(file), STDOUT_FILENO);
    calls();
    dup2(saved, STDOUT_FILENO);
    close(saved);
    std::string bytes;
    rewind(file);
    for (int c; (c = fgetc(file)) != EOF;) bytes.push_back(static_cast<char>(c));
    fclose(file);
    return bytes;
}

void expect_shows(const Model& model, const Screen& screen, int colours, int height, int width) {
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            Look wanted;
            if (row < screen_rows && col < screen_columns) {
                const Cell& cell = screen.cells[row][col];
                TerminalStyle style = style_for_attribute(cell.attribute, colours);
                wanted = {cp437_glyph(cell.character), style.foreground, style.background, style.bold,
                          style.reverse};
            } else if (colours > 0) {
                wanted.foreground = 7;
                wanted.background = 0;
            }
            const Look& shown = model.at(row, col);
            // A blank's foreground does not show; how it got there may differ.
            bool blank = wanted.glyph == ' ' && shown.glyph == ' ' && !wanted.reverse;
            if (blank) wanted.foreground = shown.foreground, wanted.bold = shown.bold;
            ASSERT_EQ(shown, wanted) << "cell " << col + 1 << "," << row + 1;
        }
    EXPECT_FALSE(model.scrolled);
    EXPECT_EQ(model.row, screen.cursor_row - 1);
    EXPECT_EQ(model.col, screen.cursor_col - 1);
}

struct Terminal {
    const char* type;
    int colours;  // as ncurses reports them, 0 to draw without colour
    bool erase_in_colour;
};

}  // namespace

TEST(TerminalOutput, TheTerminalShowsTheConsoleAfterEachPaint) {
    const Terminal terminals[] = {
        {"xterm-256color", 256, true},  // margins can be turned off for the last cell
        {"xterm", 8, true},             // bright foregrounds bold
        {"screen", 8, false},           // erases in its default colours; no margin switch
        {"vt100", 0, false},            // no colours: bold and reverse
    };
    for (const Terminal& terminal : terminals) {
        for (auto [height, width] : {std::pair{25, 80}, std::pair{30, 90}}) {
            SCOPED_TRACE(std::string(terminal.type) + " " + std::to_string(width) + "x" +
                         std::to_string(height));
            int status = 0;
            ASSERT_EQ(setupterm(terminal.type, STDERR_FILENO, &status), OK);
            ASSERT_TRUE(output_prepare(terminal.colours));
            std::mt19937 random(7);
            // Few attributes and glyphs, so runs of equal cells come up.
            const uint8_t attributes[] = {0x07, 0x1F, 0x70, 0x4E, 0x08, 0x2F, 0x9C, 0x00};
            Screen screen;
            for (auto& row : screen.cells)
                for (Cell& cell : row) cell = {static_cast<uint8_t>(random()), attributes[random() % 8]};
            Model model(height, width, terminal.erase_in_colour);
            model.play(sent([&] { output_screen(screen, nullptr, height, width); }));
            expect_shows(model, screen, terminal.colours, height, width);
            for (int step = 0; step < 60; ++step) {
                Screen before = screen;
                int changes = step % 10 == 9 ? 600 : 1 + random() % 12;
                for (int k = 0; k < changes; ++k) {
                    Cell& cell = screen.cells[random() % screen_rows][random() % screen_columns];
                    cell = {static_cast<uint8_t>(random() % 4 ? random() : ' '), attributes[random() % 8]};
                }
                if (step % 7 == 0) screen.cells[screen_rows - 1][screen_columns - 1].character ^= 1;
                screen.cursor_row = 1 + random() % screen_rows;
                screen.cursor_col = 1 + random() % screen_columns;
                model.play(sent([&] { output_screen(screen, &before, height, width); }));
                expect_shows(model, screen, terminal.colours, height, width);
                if (HasFatalFailure()) break;
            }
            del_curterm(cur_term);
        }
    }
}

TEST(TerminalOutput, TheSizeNoticeShowsAloneAtTheTopLeft) {
    int status = 0;
    ASSERT_EQ(setupterm("screen", STDERR_FILENO, &status), OK);
    ASSERT_TRUE(output_prepare(8));
    Model model(20, 70, false);
    for (int row = 1; row <= 20; ++row)
        model.play("\x1b[" + std::to_string(row) + ";1H\x1b[1;44m" + std::string(69, '#'));
    model.play(sent([] { output_notice("Pemrod needs 80x25; this terminal is 70x20", 20, 70); }));
    std::string text;
    for (int col = 0; col < 70; ++col) {
        text += static_cast<char>(model.at(0, col).glyph);
        EXPECT_EQ(model.at(0, col).background, 0);
    }
    EXPECT_EQ(text.substr(0, 43), "Pemrod needs 80x25; this terminal is 70x20 ");
    for (int row = 1; row < 20; ++row)
        for (int col = 0; col < 70; ++col) {
            EXPECT_EQ(model.at(row, col).glyph, U' ');
            EXPECT_EQ(model.at(row, col).background, 0);
        }
    EXPECT_EQ(model.row, 0);
    EXPECT_EQ(model.col, 0);
    del_curterm(cur_term);
}
