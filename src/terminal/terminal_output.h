// The console drawn on a terminal from its expanded strings: only the cells
// written since the last paint are compared, moves are the shortest the
// terminal offers, colours go out as one sequence and runs of a glyph as rep.
#pragma once

#include <string>

#include "console/console.h"
#include "terminal/terminal_strings.h"

// Takes the terminal's strings; what it shows is unknown until a paint.
void output_prepare(const TerminalStrings& strings);

// Brings a height x width terminal up to screen. When the terminal shows
// the last screen painted, only the screen's dirty spans are looked at;
// otherwise it is cleared and painted whole. Outside the console's 80x25 the
// terminal is left blank in white on black; with 24 rows, row 25 is left out
// and the cursor hidden while it stands there.
void output_screen(const Screen& screen, int height, int width);
// The terminal no longer shows what was painted: the next paint is whole.
void output_forget();

// Clears the terminal and shows text at its top left, a row for each line
// of it (broken at blanks where it is too long for the width), cursor there.
void output_notice(const char* text, int height, int width);

// Attributes off, then the terminal cleared (the program ends on a cleared
// screen: a terminal without an alternate screen shows it so), or the cursor
// at the start of the bottom row, erased, below the last screen.
void output_finish(int height, bool cleared);

// Appends bytes to what goes out next.
void output_raw(const std::string& bytes);
// What the calls so far would send, taken out of the renderer.
std::string output_take();
// Writes what is pending to the descriptor.
void output_send(int fd);
