// Start-up and the ways out of the program.
#pragma once

#include "session/session.h"

// Reads the first page and draws the whole main screen with it, the cursor
// on offset 0; the view's document must be open.
void show_first_screen(Session& session);

// The program from its arguments to its exit status.
int program_main(int argc, char** argv);
