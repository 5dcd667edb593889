// The field a file's name is typed into, alike in every window that asks
// for one.
#pragma once

#include "screen/field.h"
#include "screen/window.h"

// As long a name as a field holds.
constexpr int file_name_length = field_capacity;

// At (col, row) inside window, wherever the screen's size puts the window.
Field file_name_field(const Window& window, int col, int row, EmptyEnter empty_enter = EmptyEnter::refused);
