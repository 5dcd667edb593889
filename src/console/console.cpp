// The in-memory console: cells, cursor and attribute, with PC-style key input.
#include "console/console.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "console/backend.h"
#include "console/keys.h"

namespace {

Screen screen;
Backend* backend = nullptr;

// A key taken in from the backend and not yet read.
struct Arrival {
    uint16_t key;
    std::string paste;        // the text, when the key is a paste
    bool unfinished = false;  // a paste whose closing bracket never came
};

// A paste of which nothing more has come for this long has lost its
// closing bracket: it ends there, refused, and what follows is keys again.
// A terminal sends a paste as fast as it can, so a live one never pauses
// that long.
constexpr int paste_gap_ms = 2000;
std::deque<Arrival> arrivals;
int pending_scan = -1;  // the scan code read_char owes after a 0
std::string paste;      // the text of the last paste read
void (*refresh)(void*) = nullptr;
void* refresh_context = nullptr;
bool screen_resized = false;
// Empty until the first resize: nothing stood before it.
Screen before_resize{0, 0};
void (*relayout)(void*) = nullptr;
void* relayout_context = nullptr;
bool relayout_held = false;

void scroll_up() {
    std::copy(screen.cells.begin() + screen.columns, screen.cells.end(), screen.cells.begin());
    std::fill(screen.cells.end() - screen.columns, screen.cells.end(), Cell{' ', screen.attribute});
    screen.mark_all();
}

void new_line() {
    if (screen.cursor_row == screen.rows)
        scroll_up();
    else
        ++screen.cursor_row;
}

void put_byte(uint8_t byte) {
    switch (byte) {
        case 0x08:
            if (screen.cursor_col > 1) --screen.cursor_col;
            return;
        case 0x0D: screen.cursor_col = 1; return;
        case 0x0A: new_line(); return;
        default:
            screen.at(screen.cursor_col, screen.cursor_row) = Cell{byte, screen.attribute};
            screen.mark(screen.cursor_col, screen.cursor_col, screen.cursor_row);
            if (++screen.cursor_col > screen.columns) {
                screen.cursor_col = 1;
                new_line();
            }
    }
}

// Backspace, line feed and carriage return; one test for the glyphs, which
// are nearly all that come.
bool moves_cursor(uint8_t byte) {
    constexpr unsigned movers = 1u << 0x08 | 1u << 0x0A | 1u << 0x0D;
    return byte <= 0x0D && (movers >> byte & 1u) != 0;
}

bool on_screen(int left, int top, int right, int bottom) {
    return screen.holds(left, top) && screen.holds(right, bottom) && left <= right && top <= bottom;
}

// The terminal sends the whole paste at once, so the rest of it is waited
// for, but not past a gap that no live paste has.
Arrival take_paste() {
    Arrival arrival{key::paste, {}};
    for (;;) {
        uint16_t key = backend->next_key(paste_gap_ms);
        if (key == 0 && !backend->end_paste()) continue;
        arrival.unfinished = key == 0;
        if (key == 0 || key == key::paste_end) break;
        if (key != key::paste_start) arrival.paste += static_cast<char>(key & 0xFF);
    }
    return arrival;
}

void run_refresh() {
    if (!refresh) return;
    int col = screen.cursor_col, row = screen.cursor_row;
    uint8_t attribute = screen.attribute;
    refresh(refresh_context);
    screen.cursor_col = col;
    screen.cursor_row = row;
    screen.attribute = attribute;
}

void run_relayout() {
    uint8_t attribute = screen.attribute;
    relayout(relayout_context);
    screen.attribute = attribute;
}

// The terminal is shown whole after a resize or a Ctrl+L: what it showed
// before may be anywhere.
void show_whole() {
    backend->repaint_all(screen);
    screen.mark_clean();
}

// Takes one key from the backend into arrivals, waiting up to timeout_ms;
// false when none came.
bool take_arrival(int timeout_ms) {
    for (;;) {
        uint16_t key = backend->next_key(timeout_ms);
        if (key == 0) return false;
        if (key == key::resized && relayout && !relayout_held) {
            run_relayout();
            show_whole();
            continue;
        }
        if (key == key::ctrl_l || key == key::resized) {
            run_refresh();
            show_whole();
            continue;
        }
        if (key == key::paste_end) continue;  // the end of a paste never begun
        if (key == key::paste_start)
            arrivals.push_back(take_paste());
        else
            arrivals.push_back({key, {}});
        return true;
    }
}

// Everything the backend has by now.
void take_arrivals() {
    while (take_arrival(0)) {
    }
}

void present() {
    backend->present(screen);
    screen.mark_clean();
}

// The backend is asked when no key is in hand (and then for all that came
// with the first), on presenting and on dropping the keys waiting.
bool take_key(int timeout_ms) {
    if (!arrivals.empty()) return true;
    if (!backend) return false;
    take_arrivals();
    if (!arrivals.empty()) return true;
    if (timeout_ms == 0) return false;
    present();
    if (!take_arrival(timeout_ms)) return false;
    take_arrivals();  // the rest of the same write came with it
    return true;
}

}  // namespace

void console_attach(Backend* new_backend, int columns, int rows) {
    backend = new_backend;
    screen = Screen{std::max(columns, least_columns), std::max(rows, least_rows)};
    arrivals.clear();
    pending_scan = -1;
    paste.clear();
    refresh = nullptr;
    refresh_context = nullptr;
    screen_resized = false;
    before_resize = Screen{0, 0};
    relayout = nullptr;
    relayout_context = nullptr;
    relayout_held = false;
}

void console_resize(int columns, int rows) {
    Screen resized{std::max(columns, least_columns), std::max(rows, least_rows)};
    for (int row = 1; row <= std::min(resized.rows, screen.rows); ++row)
        for (int col = 1; col <= std::min(resized.columns, screen.columns); ++col)
            resized.at(col, row) = screen.at(col, row);
    resized.attribute = screen.attribute;
    resized.cursor_col = std::min(screen.cursor_col, resized.columns);
    resized.cursor_row = std::min(screen.cursor_row, resized.rows);
    resized.mark_all();
    if (!screen_resized) before_resize = std::move(screen);
    screen = std::move(resized);
    screen_resized = true;
}

const Screen& console_screen_before_resize() {
    return before_resize;
}

bool console_take_resized() {
    bool was = screen_resized;
    screen_resized = false;
    return was;
}

void console_set_refresh(void (*new_refresh)(void* context), void* context) {
    refresh = new_refresh;
    refresh_context = context;
}

void console_set_relayout(void (*new_relayout)(void* context), void* context) {
    relayout = new_relayout;
    relayout_context = context;
}

void console_hold_relayout(bool held) {
    relayout_held = held;
    if (held || !screen_resized || !relayout || !backend) return;
    run_relayout();
    show_whole();
}

Backend* console_backend() {
    return backend;
}
const Screen& console_screen() {
    return screen;
}

void console_present() {
    if (!backend) return;
    present();
    take_arrivals();
}

void console_show() {
    if (backend) present();
}

// What the terminal has not yet given is left to the child; keys already
// taken from it were typed before the child ran and are meant for neither.
void console_suspend() {
    if (!backend) return;
    present();
    backend->suspend();
    arrivals.clear();
}

void console_resume() {
    if (backend) backend->resume(screen);
}

void console_stop() {
    if (!backend) return;
    present();
    backend->stop();
}

void set_attr(uint8_t attr) {
    screen.attribute = attr;
}

void move_to(int col, int row) {
    if (!screen.holds(col, row)) return;
    screen.cursor_col = col;
    screen.cursor_row = row;
}

void con_print(const char* format, ...) {
    char small[256];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (length < 0) return;
    const char* text = small;
    std::vector<char> large;
    if (length >= static_cast<int>(sizeof small)) {
        large.resize(length + 1);
        va_start(args, format);
        vsnprintf(large.data(), large.size(), format, args);
        va_end(args);
        text = large.data();
    }
    // The length, not a terminating zero, ends the text: "%c" may print a 0.
    con_write(text, length);
}

void con_write(const char* text, int length) {
    for (int i = 0; i < length;) {
        uint8_t byte = static_cast<uint8_t>(text[i]);
        if (moves_cursor(byte) || screen.cursor_col == screen.columns) {
            put_byte(byte);
            ++i;
            continue;
        }
        // Glyphs short of the last column go in as one span. The cells are
        // bytes, which may alias anything, so what the loop needs of the
        // screen is read once before it.
        int first = screen.cursor_col;
        int end = std::min(length, i + screen.columns - first);
        uint8_t attribute = screen.attribute;
        Cell* cells = screen.row_cells(screen.cursor_row) + (first - 1);
        int start = i;
        for (; i < end; ++i) {
            uint8_t glyph = static_cast<uint8_t>(text[i]);
            if (moves_cursor(glyph)) break;
            cells[i - start] = Cell{glyph, attribute};
        }
        int col = first + (i - start);
        screen.mark(first, col - 1, screen.cursor_row);
        screen.cursor_col = col;
    }
}

void put_glyph(int col, int row, uint8_t glyph) {
    move_to(col, row);
    put_byte(glyph);
}

void clear_to_eol() {
    for (int col = screen.cursor_col; col <= screen.columns; ++col)
        screen.at(col, screen.cursor_row) = Cell{' ', screen.attribute};
    screen.mark(screen.cursor_col, screen.columns, screen.cursor_row);
}

void fill_cells(int first, int last, int row, uint8_t glyph) {
    first = std::max(first, 1);
    last = std::min(last, screen.columns);
    if (row < 1 || row > screen.rows || last < first) return;
    Cell* cells = screen.row_cells(row);
    std::fill(cells + first - 1, cells + last, Cell{glyph, screen.attribute});
    screen.mark(first, last, row);
}

void clear_screen() {
    std::fill(screen.cells.begin(), screen.cells.end(), Cell{' ', screen.attribute});
    screen.mark_all();
    screen.cursor_col = 1;
    screen.cursor_row = 1;
}

// A cell is its character and its attribute, two bytes in that order, so a
// row of cells goes to and from the buffer as it lies.
static_assert(sizeof(Cell) == 2);

bool save_cells(int left, int top, int right, int bottom, uint8_t* buffer) {
    if (!on_screen(left, top, right, bottom)) return false;
    size_t length = 2 * static_cast<size_t>(right - left + 1);
    for (int row = top; row <= bottom; ++row, buffer += length) memcpy(buffer, &screen.at(left, row), length);
    return true;
}

bool restore_cells(int left, int top, int right, int bottom, const uint8_t* buffer) {
    if (!on_screen(left, top, right, bottom)) return false;
    size_t length = 2 * static_cast<size_t>(right - left + 1);
    for (int row = top; row <= bottom; ++row, buffer += length) {
        memcpy(&screen.at(left, row), buffer, length);
        screen.mark(left, right, row);
    }
    return true;
}

bool key_waiting() {
    return pending_scan >= 0 || take_key(0);
}

bool key_within(int timeout_ms) {
    return pending_scan >= 0 || take_key(timeout_ms);
}

// Not while read_char owes a scan code: the keys then start mid-key.
int keys_waiting() {
    if (pending_scan >= 0 || !backend) return 0;
    take_arrivals();
    return static_cast<int>(arrivals.size());
}

uint16_t waiting_key(int index) {
    return arrivals[index].key;
}

void take_waiting_keys(int count) {
    arrivals.erase(arrivals.begin(), arrivals.begin() + count);
}

uint16_t read_key() {
    pending_scan = -1;
    while (!take_key(-1)) {
    }
    Arrival arrival = std::move(arrivals.front());
    arrivals.pop_front();
    // A paste cut short is judged as it stands: refused whole, one beep
    // from whoever reads it, as for any key it does not take.
    if (arrival.unfinished) return key::unbound;
    if (arrival.key == key::paste) paste = std::move(arrival.paste);
    return arrival.key;
}

bool paste_comes_next() {
    if (pending_scan >= 0) return false;
    while (!take_key(-1)) {
    }
    return arrivals.front().key == key::paste && !arrivals.front().unfinished;
}

void drop_waiting_keys() {
    pending_scan = -1;
    if (!backend) return;
    take_arrivals();
    arrivals.clear();
}

const std::string& pasted_text() {
    return paste;
}

uint8_t read_char() {
    if (pending_scan >= 0) {
        uint8_t scan = static_cast<uint8_t>(pending_scan);
        pending_scan = -1;
        return scan;
    }
    uint16_t key = read_key();
    uint8_t character = key & 0xFF;
    if (character == 0) pending_scan = key >> 8;
    return character;
}

void console_set_clipboard(const std::string& text) {
    if (backend) backend->set_clipboard(text);
}

void tone_on(int hz) {
    if (backend && hz >= 19) backend->tone_on(hz);
}

void pause_ms(int ms) {
    if (backend) backend->pause_ms(ms);
}

void tone_off() {
    if (backend) backend->tone_off();
}
