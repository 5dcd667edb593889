// The console drawn on a UTF-8 terminal straight from its terminfo strings,
// past ncurses' own drawing: each colour's sequence is worked out once and
// a screen goes out in one write, where ncurses formats every colour change
// afresh and writes after each cursor move.
#pragma once

#include "screen/console.h"

// After newterm and start_color (colours: 0, 8, 16 or more). False when the
// terminal lacks what this drawing needs (clear, sgr0, cup, colour strings
// for its colours, a last cell it can write without scrolling); ncurses
// must then draw.
bool output_prepare(int colours);

// Brings a height x width terminal up to screen. shown is what it already
// shows of the console; null when that is unknown, to clear and paint whole.
// Outside the console's 80x25 the terminal is left blank in white on black,
// as ncurses' colour pair 0 shows it.
void output_screen(const Screen& screen, const Screen* shown, int height, int width);

// Clears the terminal and shows text at its top left, a row for each line
// of it, cursor there.
void output_notice(const char* text, int height, int width);

// Before endwin: attributes off and the cursor at the bottom left, with
// ncurses told so, since it cannot know where drawing past it left things.
void output_finish(int height);
