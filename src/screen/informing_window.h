// The windows that only inform: "ENTER continue" on the bottom edge, and
// Enter alone closes them.
#pragma once

#include <cstdint>

#include "screen/window.h"

// Opens the window with its legend; its colours stay current.
void open_informing_window(const Window& window);
// Waits for Enter, then puts back what the window covered.
void close_on_enter(const Window& window);

// Shows the window and drops the keys already waiting, typed before it
// could be seen; then beeps at every key but Enter, taking each in turn.
void wait_for_enter();
// The same, but also ends on the key other; returns the one that came.
uint16_t wait_for_enter_or(uint16_t other);
