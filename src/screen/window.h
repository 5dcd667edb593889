// Framed windows with a title and a shadow, and the beep that answers every
// rejected key.
#pragma once

#include <cstdint>

namespace window_op {
constexpr int open = 0;
constexpr int close = 1;
}  // namespace window_op

// Opens (saves what the window and its shadow cover, then draws) or closes
// (puts those cells back). 0 on success, 1 to 8 for the first argument refused.
int box_window(int op, int left, int top, int right, int bottom, const char* title, int background,
               int foreground);

void beep(int ms);

// Reads and drops every key already waiting.
void drop_waiting_keys();
// An information window's wait: beeps at every key but Enter.
void wait_for_enter();
