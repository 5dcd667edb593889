// The main screen: drawn once at start-up, then only patched in place.
#include "screen/main_screen.h"

#include <cstdio>
#include <cstring>

#include "console/colours.h"
#include "console/console.h"
#include "screen/offset_layout.h"
#include "screen/window.h"

namespace {

void put_at(int col, int row, uint8_t attr, const char* text) {
    set_attr(attr);
    move_to(col, row);
    con_print("%s", text);
}

// The panes stay for the whole run and are never closed. The scroll track
// runs down the offset pane's left edge. The first two stand where the
// offsets' layout puts them.
Window offset_pane() {
    const OffsetLayout& layout = offset_layout();
    return {layout.offset_pane_left, 4, layout.offset_pane_right, 21, "", colour::pane};
}
Window hex_pane() {
    const OffsetLayout& layout = offset_layout();
    return {layout.hex_pane_left, 4, layout.hex_pane_right, 21, "Hexadecimal", colour::pane};
}
constexpr Window char_pane{62, 4, 79, 21, "Ascii", colour::pane};
constexpr int track_first_row = 1, track_last_row = 16;

void put_track_glyph(int screen_row, uint8_t glyph) {
    offset_pane().put_glyph(screen_row - offset_pane().top, 0, glyph);
}

void show_offset_fields(int64_t offset) {
    const OffsetLayout& layout = offset_layout();
    set_attr(colour::header_value);
    move_to(10, 2);
    put_number(offset, layout.hex_digits, 16);
    move_to(layout.decimal_col, 2);
    put_number(offset, layout.decimal_digits, 10);
}

}  // namespace

void draw_background() {
    set_attr(colour::blank);
    clear_screen();
    set_attr(colour::title_bar);
    con_print("%34s%s%34s", "", "Pemrod v1.0a", "");
    set_attr(colour::backdrop);
    char shade_row[screen_columns + 1];
    for (int i = 0; i < screen_columns; ++i) shade_row[i] = static_cast<char>(0xB1);
    shade_row[screen_columns] = 0;
    for (int row = 2; row <= 24; ++row) con_print("%s", shade_row);
    move_to(1, 25);
    set_attr(colour::bottom_bar);
    clear_to_eol();
}

void show_title_note(const char* text) {
    set_attr(colour::title_bar);
    move_to(2, 1);
    con_print("%-31s", text ? text : "");
}

// Sixteen columns hold "256 bytes differ", the longest it says.
void show_title_end(const char* text) {
    constexpr int width = 16;
    set_attr(colour::title_bar);
    move_to(screen_columns - width, 1);
    con_print("%*s", width, text);
}

void show_title_mode(const char* mark, uint8_t attr, const char* was) {
    if (was) {
        set_attr(colour::title_bar);
        move_to(48, 1);
        con_print("%*s", static_cast<int>(strlen(was)), "");
    }
    if (mark) put_at(48, 1, attr, mark);
}

void draw_main_screen(int64_t size) {
    choose_offset_layout(size);
    draw_background();
    set_attr(colour::header_bar);
    move_to(1, 2);
    clear_to_eol();
    move_to(1, 24);
    clear_to_eol();
    Window offset = offset_pane(), hex = hex_pane();
    for (const Window& pane : {offset, hex, char_pane}) pane.open();
    offset.put_glyph(track_first_row, 0, 0x1E);
    for (int row = track_first_row + 1; row < track_last_row; ++row) offset.put_glyph(row, 0, 0xB0);
    offset.put_glyph(track_last_row, 0, 0x1F);
}

void show_header(int64_t offset, const char* name, int64_t size) {
    const OffsetLayout& layout = offset_layout();
    put_at(3, 2, colour::header_label, "Offset");
    show_offset_fields(offset);
    put_at(layout.slash_col, 2, colour::header_label, "/");
    put_at(layout.name_label_col, 2, colour::header_label, "Filename");
    set_attr(colour::header_value);
    move_to(layout.name_col, 2);
    con_print("%12s", name);
    put_at(layout.size_label_col, 2, colour::header_label, "Filesize");
    set_attr(colour::header_value);
    move_to(layout.size_col, 2);
    put_number(size, layout.decimal_digits, 10);
}

int show_legend_entry(int col, const char* key_name, const char* label) {
    int key_length = static_cast<int>(strlen(key_name));
    int label_length = static_cast<int>(strlen(label));
    set_attr(colour::header_value);
    move_to(col, 24);
    con_write(key_name, key_length);
    set_attr(colour::header_label);
    move_to(col + key_length + 1, 24);
    con_write(label, label_length);
    return col + key_length + 1 + label_length + 2;
}

void show_pane_titles(int pane) {
    Window hex = hex_pane();
    set_attr(pane == 0 ? colour::pane_title : colour::inactive_pane_title);
    hex.put(0, 2, hex.title);
    set_attr(pane == 0 ? colour::inactive_pane_title : colour::pane_title);
    char_pane.put(0, 2, char_pane.title);
}

// Up to 51,200 bytes t stays below 14; for some sizes past 12 million the
// product rounds up to 14 on the last bytes, which would cover the down
// triangle, so those bytes stay on the track's last row.
int marker_row(int64_t offset, int64_t size) {
    volatile float ratio = 14.0f / static_cast<float>(size);
    volatile float t = ratio * static_cast<float>(offset);
    int first = offset_pane().screen_row(track_first_row + 1),
        last = offset_pane().screen_row(track_last_row - 1);
    int row = first + static_cast<int>(t);
    return row < last ? row : last;
}

void update_position(int64_t new_offset, int64_t old_offset, int64_t size) {
    int old_row = marker_row(old_offset, size);
    int new_row = marker_row(new_offset, size);
    show_offset_fields(new_offset);
    set_attr(colour::scroll_bar);
    if (old_row == new_row) return;
    put_track_glyph(old_row, 0xB0);
    put_track_glyph(new_row, 0xFE);
}
