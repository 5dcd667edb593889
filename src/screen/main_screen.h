// The fixed layout of the main screen and its position display.
#pragma once

#include <cstdint>

// Cleared screen, title line, backdrop and bottom bar.
void draw_background();
// Marks the title line, next to the name and version, for a run that
// only views the file.
void show_read_only_mark();
// Marks the title line in the same place while typing mode is on; off,
// the mark goes.
void show_typing_mark(bool on);
// Tells on the title line, left of the name, what of a range there is:
// "Selected 3 bytes" or "Copied 3 bytes"; a null what clears it.
void show_range_note(const char* what, int64_t length);
// Background, header and legend bars, the three panes and the scroll track,
// laid out for the offsets of a file of size bytes (offset_layout.h).
void draw_main_screen(int64_t size);
void show_header(int64_t offset, const char* name, int64_t size);
// Writes one key of the legend on row 24 from col, its name, a blank and
// its label, of the lengths given.
void show_legend_entry(int col, const char* key_name, int key_length, const char* label, int label_length);
// Highlights the title of the active pane (0 hexadecimal, else character).
void show_pane_titles(int pane);
// Rewrites the header's offset fields and moves the scroll marker.
void update_position(int64_t new_offset, int64_t old_offset, int64_t size);
// The row of the scroll marker, worked out in single precision.
int marker_row(int64_t offset, int64_t size);
