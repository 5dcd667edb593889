// The values window's geometry, shared by its drawing and its keys: the
// window, and the lines that take a typed value, in the order Tab picks
// them, with the cells each one's value stands in.
#pragma once

#include <initializer_list>

#include "screen/window.h"
#include "session/session.h"
#include "tools/typed_value.h"

struct ValuePlace {
    const char* name;  // the line's label, as the notes name it
    int col, row;      // the value's first cell in the window
    int width;         // its cells
    ValueLine line;
};
constexpr int value_place_count = 19;
const ValuePlace& value_place(int index);

// Where the window stands: where it was opened, kept until it is hidden,
// since the cursor moves in between.
const Window& values_window_shown();
// The bottom edge drawn afresh: a note at its left, none when nullptr, and
// the legends at its right.
void show_values_edge(const Window& window, const char* note, std::initializer_list<const char*> legends);
