// The text console every part of the program draws on and reads keys from.
// It holds the one copy of what is on screen; a Backend shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/colours.h"

// The grid takes the terminal's size, but is never smaller than the 80x25
// the main screen needs: a terminal of 24 rows shows all of it but the
// blank bottom bar.
constexpr int least_columns = 80;
constexpr int least_rows = 25;

struct Cell {
    uint8_t character = ' ';
    uint8_t attribute = colour::plain;
    bool operator==(const Cell&) const = default;
};

struct Screen {
    int columns = least_columns;
    int rows = least_rows;
    std::vector<Cell> cells;  // row by row: (col, row) at (row - 1) * columns + col - 1
    int cursor_col = 1;
    int cursor_row = 1;
    uint8_t attribute = colour::plain;
    // The columns of each row written since the last present, from start up
    // to end: a present needs to compare only those with what the terminal
    // shows. A row's span counts while it was marked since the last present,
    // so that marking the whole screen clean is one step.
    struct Span {
        int start = 0, end = 0;
        unsigned present = 0;
    };
    std::vector<Span> dirty;
    unsigned presents = 1;

    Screen() : Screen(least_columns, least_rows) {}
    Screen(int width, int height) : columns(width), rows(height), cells(width * height), dirty(height) {}

    const Cell& at(int col, int row) const { return cells[(row - 1) * columns + col - 1]; }
    Cell& at(int col, int row) { return cells[(row - 1) * columns + col - 1]; }
    // The cells of row, from its first column.
    const Cell* row_cells(int row) const { return &cells[(row - 1) * columns]; }
    Cell* row_cells(int row) { return &cells[(row - 1) * columns]; }
    bool holds(int col, int row) const {
        return static_cast<unsigned>(col - 1) < static_cast<unsigned>(columns) &&
               static_cast<unsigned>(row - 1) < static_cast<unsigned>(rows);
    }
    // Columns first to last (1-based) of row have been written.
    void mark(int first, int last, int row) {
        Span& span = dirty[row - 1];
        if (span.present != presents) {
            span = {first - 1, last, presents};
            return;
        }
        if (first - 1 < span.start) span.start = first - 1;
        if (last > span.end) span.end = last;
    }
    void mark_all() {
        for (int row = 1; row <= rows; ++row) mark(1, columns, row);
    }
    void mark_clean() { ++presents; }
    // The columns of row written since the last present, 0-based from start
    // up to end; none when end <= start.
    Span written(int row) const {
        const Span& span = dirty[row - 1];
        return span.present == presents ? span : Span{};
    }
};

class Backend;

// Installs the backend that shows the screen and supplies keys; the screen
// starts blank in the plain colours, columns x rows of the backend's (at
// least least_columns x least_rows).
void console_attach(Backend* backend, int columns = least_columns, int rows = least_rows);
Backend* console_backend();
const Screen& console_screen();
// The terminal took another size: the grid becomes columns x rows (at least
// least_columns x least_rows), keeping what its top-left part showed, until
// the program lays its screen out again. The backend then hands over
// key::resized, which runs the refresh (console_set_refresh) and shows the
// whole screen.
void console_resize(int columns, int rows);
// True once after each console_resize: the screen is to be laid out anew.
bool console_take_resized();
// The grid as it stood before the first resize not yet laid out, and its
// cursor: what a window open then showed, for the layout to put it back.
const Screen& console_screen_before_resize();

void set_attr(uint8_t attr);
void move_to(int col, int row);
void con_print(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Puts length bytes as con_print puts what it formats: for the many single
// cells a page is drawn with, where formatting cost more than the drawing.
void con_write(const char* text, int length);
// One CP437 byte at col, row in the current attribute.
void put_glyph(int col, int row, uint8_t glyph);
void clear_to_eol();
// glyph in the current attribute over columns first to last of row, as far
// as the screen goes; the cursor stays where it is.
void fill_cells(int first, int last, int row, uint8_t glyph);
void clear_screen();

// Two bytes per cell (character, attribute), row by row. A rectangle not
// wholly on screen or inverted is refused and returns false.
bool save_cells(int left, int top, int right, int bottom, uint8_t* buffer);
bool restore_cells(int left, int top, int right, int bottom, const uint8_t* buffer);

// Ctrl+L never reaches a reader: wherever a key is awaited it repaints the
// whole screen. A paste arrives as the one key key::paste.
// What Ctrl+L does first, while one is set: brings the cells up to date
// with what they show of the world outside (the page, read again from its
// file). The console cursor and attribute are kept for the reader. nullptr
// sets none.
void console_set_refresh(void (*refresh)(void* context), void* context);
// What a resize does first while one is set, in place of the refresh (Ctrl+L
// keeps that): lays the screen out for its new size, windows and fields
// included, and leaves the console cursor where the reader's next glyph
// goes. The attribute is kept for the reader. nullptr sets none.
void console_set_relayout(void (*relayout)(void* context), void* context);
// While held, a resize waits (console_take_resized stays true); it is laid
// out once the hold ends, if a relayout is set then, else by the program.
// For a field drawn over the page itself, which a new layout would move
// under the reader.
void console_hold_relayout(bool held);
bool key_waiting();
// Waits up to timeout_ms for a key, showing the screen first; true when one
// is waiting, which is not taken.
bool key_within(int timeout_ms);
// The keys that have come and are not yet read, for a command that can act
// on several at once: how many (all the backend has by now are taken in),
// the code of the one at index (0 is the next read_key gives; a paste is
// key::paste), and reading count of them as done.
int keys_waiting();
uint16_t waiting_key(int index);
void take_waiting_keys(int count);
// The character of the next key; a key without one gives 0, then its scan code.
uint8_t read_char();
// Scan code x 256 + character.
uint16_t read_key();
// Waits for the next key without taking it: true when it is a paste.
bool paste_comes_next();
// The text of the last paste read: CP437 bytes as they came, 0 for a
// character the console has none for.
const std::string& pasted_text();
// Takes in every key the backend has by now and drops them all, pastes
// too, with the scan code read_char owes. Every other key is read in turn,
// however long it waited.
void drop_waiting_keys();

// Hands text to the terminal's clipboard, where it has one a program may set.
void console_set_clipboard(const std::string& text);

void tone_on(int hz);
void pause_ms(int ms);
void tone_off();

// Shows the screen now; reading a key does this by itself.
void console_present();
// Shows the screen and does nothing else, keys left to the program: the one
// console call made off the program's own thread, while that thread waits
// on the disk and touches nothing (files/slow_sync.h).
void console_show();
// Shows the screen, then gives the terminal back in its normal mode, for a
// child program to use.
void console_suspend();
// Takes the terminal back from the child and repaints all of the screen.
void console_resume();
// Shows the screen, then stops the program (job control) until it is
// continued; the terminal is handed back meanwhile.
void console_stop();
