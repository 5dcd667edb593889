// The yes/no questions: a window with "ESC quit", the question, and the
// answer field with y, the default, under the cursor.
#pragma once

#include <cstdint>

#include "screen/window.h"

// The question stands at (2, 2) in its window, the answer field centred
// two rows below.
struct Question {
    Window window;
    const char* text;
};

// Opens the window and returns the first of Enter, ESC, y, Y, n and N typed,
// beeping at every other key. The window stays open and the cursor on the
// answer, so that the caller may echo it.
uint8_t ask_yes_no(const Question& question);
// Asks, closes the window, and says whether the answer was yes (y, Y or
// Enter).
bool agreed(const Question& question);
