// The "Error" window: up to four lines of message, closed with Enter.
#pragma once

// Shows the lines in yellow on red, waits for Enter and puts the screen back
// as it was. Null lines are left out.
void show_error(const char* first, const char* second = nullptr, const char* third = nullptr,
                const char* fourth = nullptr);
void show_error_lines(const char* const* lines, int count);
