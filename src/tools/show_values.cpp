// show_values: a window over the page with the numbers and the character
// that the bytes at the cursor make. The key loop keeps it open: the
// movement keys move the cursor under it and the values follow, Enter and
// ESC close it, and any other key closes it and does what it does. Tab and
// Shift+Tab pick a line, marked, for Ctrl+E to type a value into.
#include <charconv>
#include <cstdio>
#include <cstring>

#include "console/colours.h"
#include "console/console.h"
#include "console/cp437.h"
#include "screen/informing_window.h"
#include "screen/page_geometry.h"
#include "tools/tools.h"
#include "tools/values_window.h"

namespace {

// Left of the Ascii pane, so that the cursor always shows there.
constexpr Window values_window{2, 6, 60, 19, "Values", colour::window};

// Where the window stood when it was last opened: drawn in and closed
// there, though the cursor moved in between.
Window shown = values_window;

// Where the window stands for the view: over the page's middle, unless
// that covers the cursor's row and the page is tall enough for the window
// to stand below the cursor (or else above it); on 25 rows it covers rows
// 6 to 19 whatever the row.
Window place_for(const ViewState& view) {
    const PageGeometry& geometry = page_geometry();
    Window window = values_window;
    int height = window.height() + 1;  // the shadow's row too
    int top = window.screen_row(0);
    int cursor_row = page_cell_row(view.cursor_row);
    if (geometry.lines > 25 && cursor_row >= top && cursor_row < top + height) {
        if (cursor_row + height < geometry.legend_row)
            top = cursor_row + 1;
        else if (cursor_row - height > geometry.header_row)
            top = cursor_row - height;
    }
    window.top += top - window.screen_row(0);
    window.bottom += top - window.screen_row(0);
    return window;
}

// In the window's own rows and columns.
constexpr int label_col = 2, little_col = 14, big_col = 36, value_width = 21;
constexpr int first_row = 1;
// Unsigned 8's value, right of its label in the big-endian column.
constexpr int unsigned_8_col = big_col + 11;

constexpr uint8_t marker_glyph = 0x10;  // a small triangle pointing right

struct PairLine {
    const char* label;
    int width;
    char kind;
};
constexpr PairLine pair_lines[] = {
    {"Signed 16", 2, 's'}, {"Unsigned 16", 2, 'u'}, {"Signed 32", 4, 's'}, {"Unsigned 32", 4, 'u'},
    {"Signed 64", 8, 's'}, {"Unsigned 64", 8, 'u'}, {"Float 32", 4, 'f'},  {"Float 64", 8, 'f'},
};
constexpr int pairs_row = first_row + 3;
constexpr int character_row = pairs_row + 8;

constexpr ValueKind kind_of(char kind) {
    return kind == 's'   ? ValueKind::signed_number
           : kind == 'u' ? ValueKind::unsigned_number
                         : ValueKind::floating;
}

// Row by row, little-endian before big-endian.
constexpr auto places = [] {
    struct Places {
        ValuePlace at[value_place_count];
    } all{};
    int n = 0;
    all.at[n++] = {"Signed 8", little_col, first_row + 1, value_width, {ValueKind::signed_number, 1, false}};
    all.at[n++] = {"Unsigned 8",
                   unsigned_8_col,
                   first_row + 1,
                   value_width - 11,
                   {ValueKind::unsigned_number, 1, false}};
    int row = pairs_row;
    for (const PairLine& pair : pair_lines) {
        for (bool big_endian : {false, true})
            all.at[n++] = {pair.label,
                           big_endian ? big_col : little_col,
                           row,
                           value_width,
                           {kind_of(pair.kind), pair.width, big_endian}};
        ++row;
    }
    all.at[n++] = {"UTF-8", little_col, character_row, value_width, {ValueKind::character, 0, false}};
    return all;
}();
static_assert(places.at[value_place_count - 1].row == character_row);

struct AtCursor {
    uint8_t bytes[8];
    int count;  // how many the file holds from the cursor on, up to 8
};

AtCursor read_at_cursor(const Session& session) {
    AtCursor at{};
    const Document& document = *session.view.document;
    int64_t left = document.size - session.view.cursor_offset;
    int wanted = left < 8 ? static_cast<int>(left) : 8;
    at.count = read_bytes(document, session.view.cursor_offset, at.bytes, wanted);
    return at;
}

uint64_t unsigned_value(const AtCursor& at, int width, bool big_endian) {
    uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        int index = big_endian ? i : width - 1 - i;
        value = value << 8 | at.bytes[index];
    }
    return value;
}

int64_t signed_value(const AtCursor& at, int width, bool big_endian) {
    uint64_t value = unsigned_value(at, width, big_endian);
    int unused = 64 - 8 * width;
    return static_cast<int64_t>(value << unused) >> unused;
}

// The shortest text that reads back as the same number, or fewer digits
// where that would not fit the column.
void float_text(char* text, size_t room, const AtCursor& at, int width, bool big_endian) {
    uint64_t bits = unsigned_value(at, width, big_endian);
    char* end;
    if (width == 4) {
        float value;
        uint32_t narrow = static_cast<uint32_t>(bits);
        memcpy(&value, &narrow, sizeof value);
        end = std::to_chars(text, text + room - 1, value).ptr;
    } else {
        double value;
        memcpy(&value, &bits, sizeof value);
        end = std::to_chars(text, text + room - 1, value).ptr;
        if (end - text > value_width) end = text + snprintf(text, room, "%.14g", value);
    }
    *end = 0;
}

// Both orders of one width, or what the file lacks for it.
void show_pair(int row, const char* label, const AtCursor& at, int width, char kind) {
    set_attr(colour::window_dim);
    shown.put(label_col, row, label);
    set_attr(colour::window);
    if (at.count < width) {
        char text[40];
        snprintf(text, sizeof text, "only %d byte%s left in the file", at.count,
                 at.count == 1 ? " is" : "s are");
        shown.move_to(little_col, row);
        con_print("%-*s", big_col + value_width - little_col, text);
        return;
    }
    for (bool big_endian : {false, true}) {
        char text[40];
        if (kind == 'u')
            snprintf(text, sizeof text, "%llu",
                     static_cast<unsigned long long>(unsigned_value(at, width, big_endian)));
        else if (kind == 's')
            snprintf(text, sizeof text, "%lld", static_cast<long long>(signed_value(at, width, big_endian)));
        else
            float_text(text, sizeof text, at, width, big_endian);
        shown.move_to(big_endian ? big_col : little_col, row);
        con_print("%*s", value_width, text);
    }
}

void show_character(int row, const AtCursor& at) {
    set_attr(colour::window_dim);
    shown.put(label_col, row, "UTF-8");
    set_attr(colour::window);
    Utf8Read read = utf8_read(at.bytes, at.count);
    char text[48] = "no character starts here";
    int glyph = -1;
    if (read.length > 0 && read.present == at.count && read.present < read.length)
        snprintf(text, sizeof text, "the file ends inside a %d-byte character", read.length);
    else if (read.length > 0 && read.present == read.length && read.code != utf8_invalid) {
        snprintf(text, sizeof text, "U+%04X  %d byte%s", static_cast<unsigned>(read.code), read.length,
                 read.length == 1 ? "" : "s");
        glyph = unicode_to_cp437(read.code);
    }
    shown.move_to(little_col, row);
    con_print("%-*s", big_col + value_width - little_col, text);
    // The console shows CP437; a character it has shows as itself.
    if (glyph > 0) shown.put_glyph(big_col + value_width - 1, row, static_cast<uint8_t>(glyph));
}

void show_byte_lines(const AtCursor& at) {
    uint8_t byte = at.bytes[0];
    char bits[9];
    for (int i = 0; i < 8; ++i) bits[i] = byte >> (7 - i) & 1 ? '1' : '0';
    bits[8] = 0;
    set_attr(colour::window_dim);
    shown.put(label_col, first_row, "Binary");
    shown.put(big_col, first_row, "Octal");
    shown.put(label_col, first_row + 1, "Signed 8");
    shown.put(big_col, first_row + 1, "Unsigned 8");
    set_attr(colour::window);
    shown.move_to(little_col, first_row);
    con_print("%*s", value_width, bits);
    shown.move_to(unsigned_8_col, first_row);
    con_print("%*o", value_width - 11, byte);
    shown.move_to(little_col, first_row + 1);
    con_print("%*d", value_width, static_cast<int8_t>(byte));
    shown.move_to(unsigned_8_col, first_row + 1);
    con_print("%*u", value_width - 11, byte);
}

void show_all_values(const Session& session) {
    AtCursor at = read_at_cursor(session);
    if (at.count == 0) at.bytes[0] = session.view.page.data[cursor_index(session.view)], at.count = 1;
    show_byte_lines(at);
    set_attr(colour::window_dim);
    shown.move_to(little_col, first_row + 2);
    con_print("%*s%*s", value_width, "Little-endian", big_col + value_width - little_col - value_width,
              "Big-endian");
    int row = pairs_row;
    for (const PairLine& line : pair_lines) show_pair(row++, line.label, at, line.width, line.kind);
    show_character(row, at);
}

// Only once a line is picked: the window opens as it always has.
void show_picked_line(const KeptWindow& kept) {
    if (kept.picked < 0) return;
    const ValuePlace& place = value_place(kept.picked);
    set_attr(colour::window_mark);
    shown.put_glyph(place.col - 1, place.row, marker_glyph);
}

void show_values_window(const Session& session) {
    shown = place_for(session.view);
    open_informing_window(shown);
    show_all_values(session);
    show_picked_line(session.kept_window);
    if (session.kept_window.note) show_values_edge(shown, session.kept_window.note, {"ENTER continue"});
}

void hide_values_window(const Session&) {
    shown.close();
}

}  // namespace

const ValuePlace& value_place(int index) {
    return places.at[index];
}

const Window& values_window_shown() {
    return shown;
}

void show_values_edge(const Window& window, const char* note, std::initializer_list<const char*> legends) {
    set_attr(window.colours);
    for (int col = 1; col < window.width(); ++col) window.put_glyph(col, window.height(), 0xCD);
    window.put_legends(legends);
    if (!note) return;
    set_attr(colour::alert_text);
    window.move_to(2, window.height());
    con_print(" %s ", note);
}

Next show_values(Session& session) {
    session.kept_window = {show_values_window, hide_values_window};
    return Next::stay;
}
