// The main screen: drawn once at start-up, then only patched in place.
#include "screen/main_screen.h"

#include <cstdio>
#include <cstring>

#include "console/colours.h"
#include "console/console.h"
#include "screen/page_geometry.h"
#include "screen/put_number.h"
#include "screen/window.h"

namespace {

constexpr char title[] = "Pemrod v1.0a";
constexpr int title_length = sizeof title - 1;

void put_at(int col, int row, uint8_t attr, const char* text) {
    set_attr(attr);
    move_to(col, row);
    con_print("%s", text);
}

// The title stands in the middle of its line; a mode's mark follows it
// after a blank, and the note of a range has the line left of it, short of
// two blanks.
int title_col() {
    return (page_geometry().columns - title_length) / 2 + 1;
}
int mode_mark_col() {
    return title_col() + title_length + 1;
}

// The panes stay for the whole run and are never closed.
Window pane(const Frame& frame, const char* title) {
    return {frame.left, frame.top, frame.right, frame.bottom, title, colour::pane, true};
}
Window offset_pane() {
    return pane(page_geometry().offset_pane, "");
}
Window hex_pane() {
    return pane(page_geometry().hex_pane, "Hexadecimal");
}
Window char_pane() {
    return pane(page_geometry().char_pane, "Ascii");
}

// The scroll track runs down the offset pane's left edge.
void put_track_glyph(int screen_row, uint8_t glyph) {
    put_glyph(page_geometry().offset_pane.left, screen_row, glyph);
}

void show_offset_fields(int64_t offset) {
    const PageGeometry& geometry = page_geometry();
    set_attr(colour::header_value);
    move_to(geometry.hex_offset_col, geometry.header_row);
    put_number(offset, geometry.hex_digits, 16);
    move_to(geometry.decimal_col, geometry.header_row);
    put_number(offset, geometry.decimal_digits, 10);
}

}  // namespace

// Past the layout the terminal shows its own blank.
void draw_background() {
    const PageGeometry& geometry = page_geometry();
    set_attr(colour::plain);
    clear_screen();
    forget_open_window();
    set_attr(colour::title_bar);
    fill_cells(1, geometry.columns, geometry.title_row, ' ');
    move_to(title_col(), geometry.title_row);
    con_write(title, title_length);
    set_attr(colour::backdrop);
    for (int row = geometry.header_row; row <= geometry.legend_row; ++row)
        fill_cells(1, geometry.columns, row, 0xB1);
    set_attr(colour::bottom_bar);
    fill_cells(1, geometry.columns, geometry.bottom_row, ' ');
}

void show_title_note(const char* text) {
    set_attr(colour::title_bar);
    move_to(2, page_geometry().title_row);
    con_print("%-*s", title_col() - 4, text ? text : "");
}

// Eighteen columns hold "9999 bytes differ", more than a page of the
// largest screen has.
void show_title_end(const char* text) {
    constexpr int width = 18;
    set_attr(colour::title_bar);
    move_to(page_geometry().columns - width, page_geometry().title_row);
    con_print("%*s", width, text);
}

void show_title_mode(const char* mark, uint8_t attr, const char* was) {
    int row = page_geometry().title_row;
    if (was) {
        set_attr(colour::title_bar);
        move_to(mode_mark_col(), row);
        con_print("%*s", static_cast<int>(strlen(was)), "");
    }
    if (mark) put_at(mode_mark_col(), row, attr, mark);
}

void draw_main_screen(int64_t size) {
    choose_page_geometry(size);
    const PageGeometry& geometry = page_geometry();
    draw_background();
    set_attr(colour::header_bar);
    fill_cells(1, geometry.columns, geometry.header_row, ' ');
    fill_cells(1, geometry.columns, geometry.legend_row, ' ');
    for (const Window& window : {offset_pane(), hex_pane(), char_pane()}) window.open();
    put_track_glyph(geometry.track_top, 0x1E);
    for (int row = geometry.track_top + 1; row < geometry.track_bottom; ++row) put_track_glyph(row, 0xB0);
    put_track_glyph(geometry.track_bottom, 0x1F);
}

void show_header(int64_t offset, const char* name, int64_t size) {
    const PageGeometry& geometry = page_geometry();
    int row = geometry.header_row;
    put_at(geometry.offset_label_col, row, colour::header_label, "Offset");
    show_offset_fields(offset);
    put_at(geometry.slash_col, row, colour::header_label, "/");
    put_at(geometry.name_label_col, row, colour::header_label, "Filename");
    set_attr(colour::header_value);
    move_to(geometry.name_col, row);
    con_print("%12s", name);
    put_at(geometry.size_label_col, row, colour::header_label, "Filesize");
    set_attr(colour::header_value);
    move_to(geometry.size_col, row);
    put_number(size, geometry.decimal_digits, 10);
}

void show_legend_entry(int col, const char* key_name, int key_length, const char* label, int label_length) {
    int row = page_geometry().legend_row;
    set_attr(colour::header_value);
    move_to(col, row);
    con_write(key_name, key_length);
    set_attr(colour::header_label);
    move_to(col + key_length + 1, row);
    con_write(label, label_length);
}

void show_pane_titles(int pane) {
    Window hex = hex_pane(), ascii = char_pane();
    set_attr(pane == 0 ? colour::pane_title : colour::inactive_pane_title);
    hex.put(2, 0, hex.title);
    set_attr(pane == 0 ? colour::inactive_pane_title : colour::pane_title);
    ascii.put(2, 0, ascii.title);
}

// The marker has the rows between the arrows (14 on a page of 16 rows). Up
// to 51,200 bytes t stays below 14; for some sizes past 12 million the
// product rounds up to 14 on the last bytes, which would cover the down
// triangle, so those bytes stay on the track's last row.
int marker_row(int64_t offset, int64_t size) {
    const PageGeometry& geometry = page_geometry();
    int first = geometry.track_top + 1, last = geometry.track_bottom - 1;
    volatile float ratio = static_cast<float>(last - first + 1) / static_cast<float>(size);
    volatile float t = ratio * static_cast<float>(offset);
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
