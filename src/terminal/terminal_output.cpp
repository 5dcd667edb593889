// The renderer: console cells to terminal bytes, from strings expanded once.
#include "terminal/terminal_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "console/colours.h"
#include "console/cp437.h"
#include "terminal/line_drawing.h"
#include "terminal/numbered.h"
#include "terminal/terminal_colours.h"

namespace {

struct Pen {
    int8_t foreground = -1;  // -1: the terminal's default, as attributes off leave it
    int8_t background = -1;
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    bool operator==(const Pen&) const = default;
};

struct Glyph {
    char bytes[4];
    uint8_t length;
    bool line_drawing;  // sent in the terminal's line-drawing set
};

// What goes out next: std::string's append does not inline, and a screen
// is thousands of appends of a byte or three.
struct Bytes {
    std::unique_ptr<char[]> data;
    size_t size = 0, capacity = 0;

    void room(size_t more) {
        if (size + more > capacity) grow(more);
    }
    void grow(size_t more) {
        size_t wanted = std::max(capacity * 2, size + more + 16384);
        std::unique_ptr<char[]> larger(new char[wanted]);
        if (size) memcpy(larger.get(), data.get(), size);
        data.swap(larger);
        capacity = wanted;
    }
    void add(const char* text, size_t length) {
        if (length == 0) return;
        room(length);
        memcpy(data.get() + size, text, length);
        size += length;
    }
    void add(const std::string& text) { add(text.data(), text.size()); }
    void add(char byte) {
        room(1);
        data[size++] = byte;
    }
    void add(const Glyph& glyph) {
        room(sizeof glyph.bytes);
        memcpy(data.get() + size, glyph.bytes, sizeof glyph.bytes);
        size += glyph.length;
    }
    void add(const Numbered& numbered, int a, int b = 0) {
        if (numbered.raw) {
            std::string text;
            numbered_append(text, numbered, a, b);
            add(text);
            return;
        }
        room(numbered.fixed + numbered_room);
        size += numbered_write(data.get() + size, numbered, a, b);
    }
};

constexpr uint8_t blank_attribute = colour::plain;
constexpr int longest_rewrite = 8;  // cells written again in place of a move, at most

struct Output {
    TerminalStrings strings;
    Bytes bytes;
    Pen pens[256];      // each PC attribute's
    Glyph glyphs[256];  // each CP437 byte's
    bool uses_line_drawing = false;

    // What the terminal shows of the console's grid, when shown_known: row
    // by row, shown_columns a row.
    std::vector<Cell> shown;
    int shown_rows = 0, shown_columns = 0;
    bool shown_known = false;
    int height = 0, width = 0;

    // The terminal's state as far as it is known.
    Pen pen;
    bool pen_known = false;
    bool line_drawing = false;
    int row = -1, col = -1;   // -1: not known (col after a glyph in the last column)
    int cursor_visible = -1;  // -1: not known
};

Output out;

Cell* shown_row(int row) {
    return &out.shown[row * out.shown_columns];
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

Glyph glyph_for(uint8_t byte) {
    if (out.strings.utf8) return encode(cp437_glyph(byte));
    if (char letter = vt100_letter(byte)) {
        if (char shown = out.strings.line_drawing[static_cast<unsigned char>(letter)])
            return Glyph{{shown}, 1, true};
    }
    return Glyph{{cp437_ascii(byte)}, 1, false};
}

// Several attribute strings as one: "ESC [ a ; b ; c m" where they allow it.
void send_sgr(const Sgr* const* parts, int count) {
    Bytes& bytes = out.bytes;
    bool merged = false;
    for (int i = 0; i < count; ++i)
        if (parts[i]->merges) bytes.add(parts[i]->before), merged = true;
    if (merged) {
        bytes.add("\x1b[", 2);
        bool first = true;
        for (int i = 0; i < count; ++i) {
            if (!parts[i]->merges) continue;
            if (!first) bytes.add(';');
            bytes.add(parts[i]->params);
            first = false;
        }
        bytes.add('m');
        for (int i = 0; i < count; ++i)
            if (parts[i]->merges) bytes.add(parts[i]->after);
    }
    for (int i = 0; i < count; ++i)
        if (!parts[i]->merges) bytes.add(parts[i]->whole);
}

void set_pen(const Pen& wanted) {
    if (out.pen_known && out.pen == wanted) return;
    TerminalStrings& strings = out.strings;
    // Only attributes off takes an attribute or a colour away.
    bool reset = !out.pen_known || (out.pen.bold && !wanted.bold) || (out.pen.reverse && !wanted.reverse) ||
                 (out.pen.underline && !wanted.underline) ||
                 (out.pen.foreground >= 0 && wanted.foreground < 0) ||
                 (out.pen.background >= 0 && wanted.background < 0);
    Pen from = reset ? Pen{} : out.pen;
    const Sgr* parts[6];
    int count = 0;
    if (reset) parts[count++] = &strings.plain;
    if (wanted.bold && !from.bold) parts[count++] = &strings.bold;
    if (wanted.reverse && !from.reverse) parts[count++] = &strings.reverse;
    if (wanted.underline && !from.underline) parts[count++] = &strings.underline;
    if (wanted.foreground >= 0 && wanted.foreground != from.foreground)
        parts[count++] = &colour_sgr(strings, false, wanted.foreground);
    if (wanted.background >= 0 && wanted.background != from.background)
        parts[count++] = &colour_sgr(strings, true, wanted.background);
    send_sgr(parts, count);
    if (reset && strings.plain_ends_alt) out.line_drawing = false;
    out.pen = wanted;
    out.pen_known = true;
}

void set_line_drawing(bool on) {
    if (!out.uses_line_drawing || out.line_drawing == on) return;
    out.bytes.add(on ? out.strings.alt_on : out.strings.alt_off);
    out.line_drawing = on;
}

bool is_last_cell(int row, int col) {
    return row == out.height - 1 && col == out.width - 1;
}

// Where the cursor goes after a glyph written at col.
void advance() {
    if (out.col < out.width - 1) {
        ++out.col;
    } else if (!out.strings.auto_margins) {
        // It stays in the last column.
    } else if (out.strings.wrap_waits) {
        out.col = -1;
    } else {
        ++out.row;
        out.col = 0;
    }
}

void append_glyph(const Glyph& glyph) {
    out.bytes.add(glyph);
}

// A blank shows only its background (and reverse and underline): under a
// pen that differs from its own in the foreground alone it looks the same.
bool pen_fits(const Cell& cell, const Glyph& glyph) {
    const Pen& wanted = out.pens[cell.attribute];
    if (wanted == out.pen) return true;
    bool blank = glyph.length == 1 && glyph.bytes[0] == ' ' && !glyph.line_drawing;
    // Reversed or underlined, the foreground shows, brighter when bold.
    bool shows_foreground = wanted.reverse || wanted.underline;
    return blank && out.pen_known && wanted.background == out.pen.background &&
           wanted.reverse == out.pen.reverse && wanted.underline == out.pen.underline &&
           (!shows_foreground || (wanted.foreground == out.pen.foreground && wanted.bold == out.pen.bold));
}

void pen_for(const Cell& cell, const Glyph& glyph) {
    if (!(out.pen_known && pen_fits(cell, glyph))) set_pen(out.pens[cell.attribute]);
}

// --- moves: the cheapest way of each kind is chosen with its cost in bytes,
// then sent as chosen.

constexpr int never = 1 << 20;

enum class Way { none, steps, counted, rewrite };

struct Step {
    int cost = never;
    Way way = Way::none;
};

void keep_cheaper(Step& best, int cost, Way way) {
    if (cost < best.cost) best = {cost, way};
}

// Cells between from and to on row written again: possible when the pen and
// the character set already fit them all.
int rewrite_cost(int row, int from, int to, int limit) {
    // Each cell takes a byte at least.
    if (!out.shown_known || !out.pen_known || to - from > longest_rewrite || to - from > limit ||
        row >= out.shown_rows || to > out.shown_columns)
        return never;
    int cost = 0;
    for (int col = from; col < to; ++col) {
        const Cell& cell = shown_row(row)[col];
        const Glyph& glyph = out.glyphs[cell.character];
        if (!pen_fits(cell, glyph) || glyph.line_drawing != out.line_drawing) return never;
        cost += glyph.length;
        if (cost > limit) return never;
    }
    return cost;
}

// One move repeated, or its counted form, whichever is shorter.
Step stepped(const std::string& step, const Numbered& counted, int distance) {
    Step best;
    if (!step.empty()) keep_cheaper(best, static_cast<int>(step.size()) * distance, Way::steps);
    if (counted.present()) keep_cheaper(best, numbered_length(counted, distance), Way::counted);
    return best;
}

// Along a row from a known column: single steps, a counted move, or
// writing the cells between.
Step horizontal(int row, int from, int to, int limit) {
    if (from == to) return {0, Way::none};
    const TerminalStrings& strings = out.strings;
    bool ahead = to > from;
    int distance = ahead ? to - from : from - to;
    Step best = ahead ? stepped(strings.right1, strings.right, distance)
                      : stepped(strings.left1, strings.left, distance);
    if (ahead) keep_cheaper(best, rewrite_cost(row, from, to, std::min(limit, best.cost - 1)), Way::rewrite);
    return best;
}

void send_horizontal(int row, int from, int to, Step step) {
    const TerminalStrings& strings = out.strings;
    bool ahead = to > from;
    int distance = ahead ? to - from : from - to;
    switch (step.way) {
        case Way::none: break;
        case Way::steps:
            for (int i = 0; i < distance; ++i) out.bytes.add(ahead ? strings.right1 : strings.left1);
            break;
        case Way::counted: out.bytes.add(ahead ? strings.right : strings.left, distance); break;
        case Way::rewrite:
            for (int col = from; col < to; ++col) append_glyph(out.glyphs[shown_row(row)[col].character]);
            break;
    }
}

Step vertical(int from, int to) {
    if (from == to) return {0, Way::none};
    const TerminalStrings& strings = out.strings;
    return to > from ? stepped(strings.down1, strings.down, to - from)
                     : stepped(strings.up1, strings.up, from - to);
}

void send_vertical(int from, int to, Step step) {
    const TerminalStrings& strings = out.strings;
    bool down = to > from;
    int distance = down ? to - from : from - to;
    if (step.way == Way::steps)
        for (int i = 0; i < distance; ++i) out.bytes.add(down ? strings.down1 : strings.up1);
    if (step.way == Way::counted) out.bytes.add(down ? strings.down : strings.up, distance);
}

enum class Route { absolute, relative, carriage_return, column, row_then_relative, row_then_column };

void go_to(int row, int col) {
    if (out.row == row && out.col == col) return;
    const TerminalStrings& strings = out.strings;
    if (!strings.move_in_style && !(out.pen_known && out.pen == Pen{})) set_pen(Pen{});
    // A cell or two ahead, written again at a byte each: no move is shorter.
    if (out.row == row && out.col >= 0 && col > out.col && col - out.col <= 2 &&
        rewrite_cost(row, out.col, col, col - out.col) <= col - out.col) {
        send_horizontal(row, out.col, col, {0, Way::rewrite});
        out.col = col;
        return;
    }
    int best_cost = numbered_length(strings.move, row, col);
    Route best = Route::absolute;
    auto consider = [&](Route route, int cost) {
        if (cost < best_cost) best_cost = cost, best = route;
    };
    Step up_down, along, from_start;
    int vpa = never, hpa = never;
    if (out.row >= 0) {
        // Relative rows keep the column, so they need it known.
        bool col_known = out.col >= 0;
        if (col_known)
            up_down = vertical(out.row, row);
        else if (row == out.row)
            up_down = {0, Way::none};
        if (strings.row.present() && row != out.row) vpa = numbered_length(strings.row, row);
        if (strings.column.present()) hpa = numbered_length(strings.column, col);
        if (col_known) {
            along = horizontal(row, out.col, col, best_cost);
            consider(Route::relative, up_down.cost + along.cost);
            consider(Route::row_then_relative, vpa + along.cost);
        }
        int return_cost = static_cast<int>(strings.carriage_return.size());
        if (up_down.cost + return_cost < best_cost) {
            from_start = horizontal(row, 0, col, best_cost);
            consider(Route::carriage_return, up_down.cost + return_cost + from_start.cost);
        }
        consider(Route::column, up_down.cost + hpa);
        consider(Route::row_then_column, vpa + hpa);
    }
    switch (best) {
        case Route::absolute: out.bytes.add(strings.move, row, col); break;
        case Route::relative:
            send_vertical(out.row, row, up_down);
            send_horizontal(row, out.col, col, along);
            break;
        case Route::carriage_return:
            send_vertical(out.row, row, up_down);
            out.bytes.add(strings.carriage_return);
            send_horizontal(row, 0, col, from_start);
            break;
        case Route::column:
            send_vertical(out.row, row, up_down);
            out.bytes.add(strings.column, col);
            break;
        case Route::row_then_relative:
            out.bytes.add(strings.row, row);
            send_horizontal(row, out.col, col, along);
            break;
        case Route::row_then_column:
            out.bytes.add(strings.row, row);
            out.bytes.add(strings.column, col);
            break;
    }
    out.row = row;
    out.col = col;
}

void remember(int row, int col, const Cell& cell) {
    if (row < out.shown_rows && col < out.shown_columns) shown_row(row)[col] = cell;
}

// The terminal's last cell, written so that it cannot scroll the screen:
// with the margins off, on a terminal whose wrap waits, or written one
// column early and pushed into place by inserting the cell before it.
void put_last_cell(const Cell& before, const Cell& cell, int row, int col) {
    const TerminalStrings& strings = out.strings;
    const Glyph& glyph = out.glyphs[cell.character];
    bool margins_off = strings.auto_margins && !strings.margins_off.empty();
    if (!strings.auto_margins || strings.wrap_waits || margins_off) {
        if (margins_off) out.bytes.add(strings.margins_off);
        append_glyph(glyph);
        if (margins_off) out.bytes.add(strings.margins_on);
        remember(row, col, cell);
        out.col = -1;
        return;
    }
    bool can_insert = !strings.insert_on.empty() || !strings.insert1.empty() || strings.insert.present();
    if (!can_insert || col == 0) return;  // nothing writes it safely
    go_to(row, col - 1);
    set_pen(out.pens[cell.attribute]);
    set_line_drawing(glyph.line_drawing);
    append_glyph(glyph);
    out.col = col;
    go_to(row, col - 1);
    set_pen(out.pens[before.attribute]);
    set_line_drawing(out.glyphs[before.character].line_drawing);
    if (!strings.insert_on.empty()) {
        out.bytes.add(strings.insert_on);
        append_glyph(out.glyphs[before.character]);
        out.bytes.add(strings.insert_off);
    } else {
        if (!strings.insert1.empty())
            out.bytes.add(strings.insert1);
        else
            out.bytes.add(strings.insert, 1);
        append_glyph(out.glyphs[before.character]);
    }
    remember(row, col - 1, before);
    remember(row, col, cell);
    out.col = -1;
}

// Writes the cell at col, with the cursor there, and the cells after it
// that are the same when rep sends them for less. How many it wrote.
int put_cells(const Cell* cells, int row, int col) {
    const Cell& cell = cells[col];
    const Glyph& glyph = out.glyphs[cell.character];
    pen_for(cell, glyph);
    set_line_drawing(glyph.line_drawing);
    if (is_last_cell(row, col)) {
        put_last_cell(col > 0 ? cells[col - 1] : cell, cell, row, col);
        return 1;
    }
    int end = col + 1;
    const TerminalStrings& strings = out.strings;
    if (strings.repeat.present() && (glyph.length == 1 || strings.repeat_utf8)) {
        // A run stops short of the last column, where the wrap would differ.
        int limit = out.shown_columns < out.width ? out.shown_columns
                                                  : (strings.auto_margins ? out.width - 1 : out.width);
        while (end < limit && cells[end] == cell) ++end;
        while (out.shown_known && end > col + 1 && shown_row(row)[end - 1] == cell) --end;
        int count = end - col;
        if (count > 1 && glyph.length + numbered_length(strings.repeat, 0, count) < glyph.length * count) {
            append_glyph(glyph);
            out.bytes.add(strings.repeat, 0, count);
            for (int k = col; k < end; ++k) shown_row(row)[k] = cell;
            out.col = end - 1;
            advance();
            return count;
        }
        end = col + 1;
    }
    append_glyph(glyph);
    shown_row(row)[col] = cell;
    advance();
    return 1;
}

Pen blank_pen() {
    return out.pens[blank_attribute];
}

// Clears the whole terminal blank in attribute 0x07. Where the clear does
// not take the colour (no bce), the cells outside the first rows x cols are
// written blank in it.
void clear_all(int rows, int cols) {
    out.pen_known = false;
    set_pen(blank_pen());
    if (out.uses_line_drawing) {
        out.bytes.add(out.strings.alt_off);
        out.line_drawing = false;
    }
    out.bytes.add(out.strings.clear);
    out.row = out.col = 0;
    bool blank_known = out.strings.colours == 0 || out.strings.erase_in_colour;
    out.shown_known = blank_known;
    std::fill(out.shown.begin(), out.shown.end(), Cell{' ', blank_attribute});
    if (blank_known) return;
    static const Cell blank{' ', blank_attribute};
    for (int row = 0; row < out.height; ++row) {
        for (int col = row < rows ? cols : 0; col < out.width; ++col) {
            go_to(row, col);
            set_pen(blank_pen());
            if (is_last_cell(row, col)) {
                // Only its own kind of write keeps the screen still.
                put_last_cell(blank, blank, row, col);
            } else {
                append_glyph(out.glyphs[' ']);
                advance();
            }
        }
    }
}

// False when the terminal cannot hide its cursor.
bool set_cursor_visible(bool visible) {
    if (out.cursor_visible == visible) return true;
    const std::string& text = visible ? out.strings.cursor_shown : out.strings.cursor_hidden;
    if (text.empty()) return visible;
    out.bytes.add(text);
    out.cursor_visible = visible;
    return true;
}

// The terminal's cursor shows where the console's does, or is hidden when
// that is on a row the terminal lacks: row 25 of a terminal of 24 rows, where
// only the bottom bar is, holding the parked cursor. A terminal that cannot
// hide it has it in the same column of its last row.
void place_cursor(const Screen& screen) {
    int row = screen.cursor_row - 1, col = screen.cursor_col - 1;
    if (row >= out.height) {
        if (set_cursor_visible(false)) return;
        row = out.height - 1;
    }
    set_cursor_visible(true);
    go_to(row, col);
}

// The first column from col short of end where the terminal shows another
// cell than the screen holds; end when there is none.
int first_change(const Cell* cells, const Cell* shown, int col, int end) {
    while (col < end && cells[col] == shown[col]) ++col;
    return col;
}

}  // namespace

void output_prepare(const TerminalStrings& strings) {
    out = Output{};
    out.strings = strings;
    for (int attribute = 0; attribute < 256; ++attribute) {
        TerminalStyle style = style_for_attribute(static_cast<uint8_t>(attribute), strings.colours);
        out.pens[attribute] = {static_cast<int8_t>(style.foreground), static_cast<int8_t>(style.background),
                               style.bold && strings.bold_with_colour, style.reverse,
                               style.underline && !strings.underline.whole.empty()};
        out.glyphs[attribute] = glyph_for(static_cast<uint8_t>(attribute));
        if (out.glyphs[attribute].line_drawing) out.uses_line_drawing = true;
    }
}

void output_screen(const Screen& screen, int height, int width) {
    bool resized = screen.rows != out.shown_rows || screen.columns != out.shown_columns;
    bool whole = !out.shown_known || height != out.height || width != out.width || resized;
    out.height = height;
    out.width = width;
    if (resized) {
        out.shown_rows = screen.rows;
        out.shown_columns = screen.columns;
        out.shown.assign(screen.rows * screen.columns, Cell{});
    }
    if (whole) clear_all(screen.rows, screen.columns);
    // Nothing here changes the screen, nor where the rows shown lie: what
    // the loops need of them is read once. A row not written since the last
    // present is passed over at once.
    int rows = std::min(screen.rows, height), columns = std::min(screen.columns, width);
    bool known = out.shown_known;
    for (int row = 0; row < rows; ++row) {
        Screen::Span written = whole ? Screen::Span{0, columns} : screen.written(row + 1);
        int start = written.start, end = std::min(written.end, columns);
        if (end <= start) continue;
        const Cell* cells = screen.row_cells(row + 1);
        const Cell* shown = shown_row(row);
        for (int col = start;;) {
            if (known) col = first_change(cells, shown, col, end);
            if (col >= end) break;
            go_to(row, col);
            col += put_cells(cells, row, col);
        }
    }
    out.shown_known = true;
    place_cursor(screen);
}

void output_forget() {
    out.shown_known = false;
    out.cursor_visible = -1;
}

void output_notice(const char* text, int height, int width) {
    out.height = height;
    out.width = width;
    clear_all(0, 0);
    set_cursor_visible(true);
    // The last column is left alone: a glyph there could wrap or scroll.
    int room = std::max(width - 1, 1);
    std::string_view rest = text;
    for (int row = 0; !rest.empty() && row < height; ++row) {
        std::string_view line = rest.substr(0, rest.find('\n'));
        size_t taken = line.size();
        if (static_cast<int>(line.size()) > room) {
            // Broken at the last blank that fits, so no word is cut in two.
            size_t blank = line.rfind(' ', room);
            line = line.substr(0, blank == std::string_view::npos || blank == 0 ? room : blank);
            taken = line.size();
            while (taken < rest.size() && rest[taken] == ' ') ++taken;
        } else if (taken < rest.size()) {
            ++taken;  // the line's end
        }
        go_to(row, 0);
        for (char byte : line) {
            out.bytes.add(byte);
            advance();
        }
        rest.remove_prefix(taken);
    }
    go_to(0, 0);
    out.shown_known = false;
}

void output_finish(int height, bool cleared) {
    out.pen_known = false;
    out.bytes.add(out.strings.plain.whole);
    if (out.uses_line_drawing) out.bytes.add(out.strings.alt_off);
    out.row = out.col = -1;
    if (cleared) {
        out.bytes.add(out.strings.clear);
    } else {
        out.bytes.add(out.strings.move, height - 1, 0);
        out.bytes.add(out.strings.erase_line);
    }
    out.shown_known = false;
}

void output_raw(const std::string& bytes) {
    out.bytes.add(bytes);
}

std::string output_take() {
    std::string taken(out.bytes.data.get(), out.bytes.size);
    out.bytes.size = 0;
    return taken;
}

void output_send(int fd) {
    const char* data = out.bytes.data.get();
    size_t left = out.bytes.size;
    while (left > 0) {
        ssize_t count = write(fd, data, left);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;  // the terminal has gone: the key wait finds out
        data += count;
        left -= static_cast<size_t>(count);
    }
    out.bytes.size = 0;
}
