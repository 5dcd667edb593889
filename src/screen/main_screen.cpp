// The main screen: drawn once at start-up, then only patched in place.
#include "screen/main_screen.h"

#include <cstring>

#include "console/console.h"
#include "screen/offset_layout.h"
#include "screen/window.h"

namespace {

void put_at(int col, int row, uint8_t attr, const char* text) {
    set_attr(attr);
    move_to(col, row);
    con_print("%s", text);
}

void show_offset_fields(int64_t offset) {
    const OffsetLayout& layout = offset_layout();
    set_attr(0x74);
    move_to(10, 2);
    con_print("%0*lx", layout.hex_digits, static_cast<long>(offset));
    move_to(layout.decimal_col, 2);
    con_print("%0*ld", layout.decimal_digits, static_cast<long>(offset));
}

}  // namespace

void draw_background() {
    set_attr(0x00);
    clear_screen();
    set_attr(0x2F);
    con_print("%34s%s%34s", "", "Pemrod v1.0a", "");
    set_attr(0x07);
    char shade_row[screen_columns + 1];
    for (int i = 0; i < screen_columns; ++i) shade_row[i] = static_cast<char>(0xB1);
    shade_row[screen_columns] = 0;
    for (int row = 2; row <= 24; ++row) con_print("%s", shade_row);
    move_to(1, 25);
    set_attr(0x2F);
    clear_to_eol();
}

void show_read_only_mark() {
    put_at(48, 1, 0x4E, " Read-only ");
}

void draw_main_screen(int64_t size) {
    choose_offset_layout(size);
    const OffsetLayout& layout = offset_layout();
    draw_background();
    set_attr(0x70);
    move_to(1, 2);
    clear_to_eol();
    move_to(1, 24);
    clear_to_eol();
    // The panes stay for the whole run and are never closed.
    const Window panes[] = {
        {layout.offset_pane_left, 4, layout.offset_pane_right, 21, "", 1, 15},
        {layout.hex_pane_left, 4, layout.hex_pane_right, 21, "Hexadecimal", 1, 15},
        {62, 4, 79, 21, "Ascii", 1, 15},
    };
    for (const Window& pane : panes) pane.open();
    int bar = layout.offset_pane_left;
    put_glyph(bar, 5, 0x1E);
    for (int row = 6; row <= 19; ++row) put_glyph(bar, row, 0xB0);
    put_glyph(bar, 20, 0x1F);
}

void show_header(int64_t offset, const char* name, int64_t size) {
    const OffsetLayout& layout = offset_layout();
    put_at(3, 2, 0x78, "Offset");
    show_offset_fields(offset);
    put_at(layout.slash_col, 2, 0x78, "/");
    put_at(layout.name_label_col, 2, 0x78, "Filename");
    set_attr(0x74);
    move_to(layout.name_col, 2);
    con_print("%12s", name);
    put_at(layout.size_label_col, 2, 0x78, "Filesize");
    set_attr(0x74);
    move_to(layout.size_col, 2);
    con_print("%0*ld", layout.decimal_digits, static_cast<long>(size));
}

int show_legend_entry(int col, const char* key_name, const char* label) {
    int key_length = static_cast<int>(strlen(key_name));
    int label_length = static_cast<int>(strlen(label));
    set_attr(0x74);
    move_to(col, 24);
    con_write(key_name, key_length);
    set_attr(0x78);
    move_to(col + key_length + 1, 24);
    con_write(label, label_length);
    return col + key_length + 1 + label_length + 2;
}

void show_pane_titles(int pane) {
    put_at(offset_layout().hex_pane_left + 2, 4, pane == 0 ? 0x1F : 0x19, "Hexadecimal");
    put_at(64, 4, pane == 0 ? 0x19 : 0x1F, "Ascii");
}

// Up to 51,200 bytes t stays below 14; for some sizes past 12 million the
// product rounds up to 14 on the last bytes, which would cover the down
// triangle, so those bytes stay on the track's last row.
int marker_row(int64_t offset, int64_t size) {
    volatile float ratio = 14.0f / static_cast<float>(size);
    volatile float t = ratio * static_cast<float>(offset);
    int row = 6 + static_cast<int>(t);
    return row < 19 ? row : 19;
}

void update_position(int64_t new_offset, int64_t old_offset, int64_t size) {
    int old_row = marker_row(old_offset, size);
    int new_row = marker_row(new_offset, size);
    show_offset_fields(new_offset);
    set_attr(0x1F);
    if (old_row == new_row) return;
    int bar = offset_layout().offset_pane_left;
    put_glyph(bar, old_row, 0xB0);
    put_glyph(bar, new_row, 0xFE);
}
