// The main screen, laid out by the page's geometry, and its position display.
#pragma once

#include <cstdint>

// Cleared screen, title line, backdrop and bottom bar.
void draw_background();
// The title line's two places beside the name and version, drawn only: what
// they say is decided in screen/title_line.h. The note left of the name
// ("Selected 3 bytes"), empty for a null text; the mode mark right of it
// (" Typing "), in its colour, over the mark shown before (was, or null).
void show_title_note(const char* text);
void show_title_mode(const char* mark, uint8_t attr, const char* was);
// Writes text at the title line's end, right-aligned before its last
// column, over what was there; "" clears the place.
void show_title_end(const char* text);
// Background, header and legend bars, the three panes and the scroll track,
// laid out for the offsets of a file of size bytes (page_geometry.h).
void draw_main_screen(int64_t size);
void show_header(int64_t offset, const char* name, int64_t size);
// Writes one key of the legend on its row from col, its name, a blank and
// its label, of the lengths given.
void show_legend_entry(int col, const char* key_name, int key_length, const char* label, int label_length);
// Highlights the title of the active pane (0 hexadecimal, else character).
void show_pane_titles(int pane);
// Rewrites the header's offset fields and moves the scroll marker.
void update_position(int64_t new_offset, int64_t old_offset, int64_t size);
// The row of the scroll marker, worked out in single precision.
int marker_row(int64_t offset, int64_t size);
