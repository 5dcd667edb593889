// The "Error" window: up to three lines of message, closed with Enter.
#pragma once

// Shows the lines (null ones are left out) in yellow on red, waits for
// Enter and puts the screen back as it was.
void show_error(const char* first, const char* second = nullptr, const char* third = nullptr);
