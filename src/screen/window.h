// Framed windows with a title and a shadow, and drawing inside them.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "console/console.h"
#include "screen/page_geometry.h"

enum class WindowOp { open = 0, close = 1 };

// Opens (saves what the window and its shadow cover, then draws) or closes
// (puts those cells back). op is a WindowOp's value, taken as a number so
// that any other is refused. 0 on success, 1 to 8 for the first argument
// refused.
int box_window(int op, int left, int top, int right, int bottom, const char* title, int background,
               int foreground);

// A window's geometry and colours, given once for its opening, everything
// drawn in it and its closing. Inside, a cell is (col, row) from the top-left
// corner, which is (0, 0): the frame's edges are columns 0 and width(), rows
// 0 and height(). Columns come first everywhere, as on the console.
// The corners are those on the 80x25 screen; on a larger one the window
// moves with the page's middle, unless it is a pane, which stands where
// its corners say.
struct Window {
    int left, top, right, bottom;  // the frame's corners on the 80x25 screen
    const char* title;
    uint8_t colours;
    bool pane = false;

    int shift_col() const { return pane ? 0 : page_geometry().window_shift_col; }
    int shift_row() const { return pane ? 0 : page_geometry().window_shift_row; }

    // Leaves the cursor behind the title and the window's colours current.
    void open() const;
    void close() const;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    // The screen cell of (col, row) inside the window.
    int screen_col(int col) const { return left + shift_col() + col; }
    int screen_row(int row) const { return top + shift_row() + row; }

    void move_to(int col, int row) const { ::move_to(screen_col(col), screen_row(row)); }
    // In the current attribute, as con_print puts it.
    void put(int col, int row, const char* text) const;
    // Blanks row between the frame's edges in the current attribute.
    void blank_row(int row) const;
    // text centred on row between the frame's edges, in the current
    // attribute.
    void put_centred(int row, const char* text) const;
    void put_glyph(int col, int row, uint8_t glyph) const {
        ::put_glyph(screen_col(col), screen_row(row), glyph);
    }
    // Legends such as "ESC quit", left to right on the bottom edge in the
    // window's colours: the last ends two columns before the right corner,
    // or before the inner divider at column divider, and each other three
    // columns before the next begins.
    void put_legends(std::initializer_list<const char*> legends, int divider = 0) const;
    void put_legend(const char* legend, int divider = 0) const { put_legends({legend}, divider); }
};

// The one window open (not a pane): where it stands on screen, taken
// before a resize is laid out so that it can be put back after.
struct OpenWindowPlace {
    bool open = false;
    int left = 0, top = 0, right = 0, bottom = 0;  // the frame's corners
    unsigned opening = 0;                          // which opening of a window it is
    Window window{0, 0, 0, 0, "", 0};
    void (*redraw)(void* context) = nullptr;
    void* redraw_context = nullptr;
};
OpenWindowPlace open_window_place();
// The screen was cleared: no window stands on it any more.
void forget_open_window();
// After the page was laid out anew for another size: the window open at
// was, on the grid before the resize, stands at its new place with every
// cell it showed (frame, text, a field's text) over what is there now, and
// its shadow anew; a window the layout opened again (the kept one) takes
// those cells in place of what it drew. The console cursor moves with the
// window when it stood in it. A window with a redraw draws itself anew
// instead.
void put_window_back(const OpenWindowPlace& was, const Screen& before);
// For a window whose shape follows the screen's: after a resize, draw is
// called, on the page drawn anew, to open it again at its new size. Set
// after each opening; closing it ends it.
void set_window_redraw(void (*draw)(void* context), void* context);

// How far resizes have moved the windows open at the time, summed over the
// run: a field placed in a window follows it by what this grew since.
struct WindowMoves {
    int cols = 0, rows = 0;
};
WindowMoves window_moves();
