// box_window: one save area for the one window that may be open at a time,
// and the Window value that opens and closes through it.
#include <cstring>
#include <vector>

#include "console/console.h"
#include "screen/page_geometry.h"
#include "screen/window.h"

namespace {

// Two bytes a cell, row after row. It grows but never shrinks, and each opening overwrites it, so
// it can put back only what the latest opening covered.
std::vector<uint8_t> window_save_area;

// The window open now, with its place when it opened or last moved.
OpenWindowPlace open_window;
// Numbers each recorded opening, so that put_window_back can tell the window it was given from one
// opened since.
unsigned openings = 0;
WindowMoves moves;

// Returns 0, or the number of the first rule broken, from 1 to 8.
int check_window(int op, int left, int top, int right, int bottom, const char* title, int background,
                 int foreground) {
    if (op != static_cast<int>(WindowOp::open) && op != static_cast<int>(WindowOp::close)) return 1;
    // The shadow takes a column and a row more.
    const PageGeometry& screen = page_geometry();
    // On 80 columns left may reach 78 and right 79, which keeps column 80 for the shadow.
    if (left < 1 || left > screen.columns - 2) return 2;
    if (top < 1 || top > screen.lines - 2) return 3;
    if (right <= left || right > screen.columns - 1) return 4;
    if (bottom <= top || bottom > screen.lines - 1) return 5;
    // An empty title fits any frame, even one too narrow for the title rule.
    int title_length = static_cast<int>(strlen(title));
    // The title starts two cells in from the corner: a frame from column 5 to 76 takes at most 67
    // characters, in columns 7 to 73.
    if (title_length > 0 && title_length > right - left - 4) return 6;
    if (background < 0 || background > 7) return 7;
    if (foreground < 0 || foreground > 15) return 8;
    return 0;
}

// Changes the attribute alone, so the text beneath stays readable in the shadow.
void shade(int col, int row) {
    uint8_t cell[2];
    save_cells(col, row, col, row, cell);
    cell[1] = colour::shadow;
    restore_cells(col, row, col, row, cell);
}

}  // namespace

int box_window(int op, int left, int top, int right, int bottom, const char* title, int background,
               int foreground) {
    int result = check_window(op, left, top, right, bottom, title, background, foreground);
    if (result != 0) return result;
    // Two bytes for each cell of the window and its shadow.
    size_t cells = static_cast<size_t>(right + 2 - left) * static_cast<size_t>(bottom + 2 - top);
    // A window from (5, 9) to (76, 16) covers 73 by 9 cells with its shadow, so it needs 1314
    // bytes.
    if (window_save_area.size() < 2 * cells) window_save_area.resize(2 * cells);
    // Closing needs the coordinates last saved, because the saved bytes are laid out by that
    // width.
    if (op == static_cast<int>(WindowOp::close)) {
        restore_cells(left, top, right + 1, bottom + 1, window_save_area.data());
        return 0;
    }
    save_cells(left, top, right + 1, bottom + 1, window_save_area.data());
    uint8_t attr = static_cast<uint8_t>(background * 16 + foreground);
    set_attr(attr);
    for (int row = top + 1; row < bottom; ++row) {
        move_to(left + 1, row);
        con_print("%*s", right - left - 1, "");
    }
    put_glyph(left, top, 0xC9);
    put_glyph(right, top, 0xBB);
    put_glyph(left, bottom, 0xC8);
    put_glyph(right, bottom, 0xBC);
    for (int col = left + 1; col < right; ++col) {
        put_glyph(col, top, 0xCD);
        put_glyph(col, bottom, 0xCD);
    }
    for (int row = top + 1; row < bottom; ++row) {
        put_glyph(left, row, 0xBA);
        put_glyph(right, row, 0xBA);
    }
    // The shadow starts one cell down and one to the right; this column includes the corner, so
    // the row below stops at right.
    for (int row = top + 1; row <= bottom + 1; ++row) shade(right + 1, row);
    for (int col = left + 1; col <= right; ++col) shade(col, bottom + 1);
    set_attr(attr);
    move_to(left + 2, top);
    con_print("%s", title);
    return 0;
}

// width() and height() are the distances to the far edges, not counts of cells: 71 for columns 5
// to 76.
void Window::open() const {
    int result = box_window(static_cast<int>(WindowOp::open), screen_col(0), screen_row(0),
                            screen_col(width()), screen_row(height()), title, colour::background_of(colours),
                            colour::foreground_of(colours));
    // A refused opening or a pane leaves the record alone. A recorded one replaces it whole, so a
    // redraw has to be set after opening.
    if (result != 0 || pane) return;
    open_window = {true,       screen_col(0), screen_row(0), screen_col(width()), screen_row(height()),
                   ++openings, *this};
}

// Closing is checked as opening is, with an empty title and colours 0 (black).
void Window::close() const {
    box_window(static_cast<int>(WindowOp::close), screen_col(0), screen_row(0), screen_col(width()),
               screen_row(height()), "", colour::black, colour::black);
    if (!pane) open_window = {};
}

OpenWindowPlace open_window_place() {
    return open_window;
}

// Drops the record only; the cells on the screen stay as they are.
void forget_open_window() {
    open_window = {};
}

void set_window_redraw(void (*draw)(void* context), void* context) {
    open_window.redraw = draw;
    open_window.redraw_context = context;
}

// Running totals: the difference between two readings is how far the window moved between them.
WindowMoves window_moves() {
    return moves;
}

namespace {

// Saves what lies under the window's new place, for its closing; false
// when it does not fit there.
bool stand_again(const OpenWindowPlace& was) {
    const Window& window = was.window;
    int left = window.screen_col(0), top = window.screen_row(0);
    int right = left + was.right - was.left, bottom = top + was.bottom - was.top;
    // This must come before the window is drawn here, or closing would put back the window itself.
    // The size is unchanged, so the area is already large enough.
    if (!save_cells(left, top, right + 1, bottom + 1, window_save_area.data())) return false;
    open_window = was;
    open_window.left = left, open_window.top = top, open_window.right = right, open_window.bottom = bottom;
    return true;
}

}  // namespace

void put_window_back(const OpenWindowPlace& was, const Screen& before) {
    if (!was.open) return;
    // A window opened since then has already saved what it covers, so neither the redraw nor a
    // second save is wanted.
    bool opened_again = open_window.open && open_window.opening != was.opening;
    if (!opened_again && was.redraw) {
        was.redraw(was.redraw_context);
        return;
    }
    if (!opened_again && !stand_again(was)) {
        open_window = {};
        return;
    }
    const OpenWindowPlace& now = open_window;
    int width = was.right - was.left, height = was.bottom - was.top;
    bool same_size = now.right - now.left == width && now.bottom - now.top == height;
    if (!same_size || !before.holds(was.left, was.top) || !before.holds(was.right, was.bottom)) return;
    // Copied a row at a time, since the old screen's rows may differ in length from the new one's.
    for (int row = 0; row <= height; ++row)
        restore_cells(now.left, now.top + row, now.right, now.top + row,
                      reinterpret_cast<const uint8_t*>(&before.at(was.left, was.top + row)));
    // Shaded afresh instead of copied, because the characters under the shadow belong to the new
    // place.
    for (int row = now.top + 1; row <= now.bottom + 1; ++row) shade(now.right + 1, row);
    for (int col = now.left + 1; col <= now.right; ++col) shade(col, now.bottom + 1);
    int cols = now.left - was.left, rows = now.top - was.top;
    moves.cols += cols;
    moves.rows += rows;
    int col = before.cursor_col, row = before.cursor_row;
    if (col >= was.left && col <= was.right && row >= was.top && row <= was.bottom)
        move_to(col + cols, row + rows);
}

void Window::put(int col, int row, const char* text) const {
    move_to(col, row);
    con_write(text, static_cast<int>(strlen(text)));
}

void Window::blank_row(int row) const {
    move_to(1, row);
    con_print("%*s", width() - 1, "");
}

void Window::put_centred(int row, const char* text) const {
    int length = static_cast<int>(strlen(text));
    put((width() - length) / 2, row, text);
}

// Right-aligned on the bottom edge, three cells apart. Length starts at -3 because the last legend
// has no gap after it: with width 71, legends of 14 and 8 characters take 25 cells, from columns
// 45 and 62, ending at 69.
void Window::put_legends(std::initializer_list<const char*> legends, int divider) const {
    int end = (divider != 0 ? divider : width()) - 2;
    int length = -3;
    for (const char* legend : legends) length += static_cast<int>(strlen(legend)) + 3;
    set_attr(colours);
    int col = end - length + 1;
    for (const char* legend : legends) {
        put(col, height(), legend);
        col += static_cast<int>(strlen(legend)) + 3;
    }
}
