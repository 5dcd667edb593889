// Framed windows with a title and a shadow.
#pragma once

#include <cstdint>

enum class WindowOp { open = 0, close = 1 };

// Opens (saves what the window and its shadow cover, then draws) or closes
// (puts those cells back). op is a WindowOp's value, taken as a number so
// that any other is refused. 0 on success, 1 to 8 for the first argument
// refused.
int box_window(int op, int left, int top, int right, int bottom, const char* title, int background,
               int foreground);

// A window's geometry and colours, given once for both its opening and its
// closing.
struct Window {
    int left, top, right, bottom;
    const char* title;
    int background, foreground;

    uint8_t attribute() const { return static_cast<uint8_t>(background * 16 + foreground); }
    // Leaves the cursor behind the title and the window's colours current.
    void open() const;
    void close() const;
};

// A legend such as "ESC quit" on the window's bottom edge, in its colours.
void put_legend(const Window& window, int col, const char* legend);
