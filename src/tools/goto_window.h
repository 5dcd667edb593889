// The small window both "Goto" commands ask in: a prompt, a field of digits,
// "Value too big!" for a number with no byte to go to, and the jump.
#pragma once

#include <cstdint>

#include "screen/window.h"
#include "viewer/land_on.h"

struct GotoWindow {
    Window window;
    int prompt_col;  // the prompt and the field share row 2 of the window
    const char* prompt;
    int field_col;
    int message_col;          // of "Value too big!" on row 4
    int max_digits;           // up to 10
    bool hexadecimal;         // else decimal digits only
    bool empty_enter_closes;  // else Enter on an empty field beeps
    Landing landing;
    // The offset the typed number names, or -1 when there is none.
    int64_t (*offset_for)(const Session& session, int64_t number);
};

// Asks for a number until it names an offset, which the cursor then lands
// on, or until the user leaves with nothing moved (stay).
Next run_goto_window(Session& session, const GotoWindow& goto_window);
