// The selected bytes as the commands that take them need them.
#pragma once

#include <cstdint>

#include "session/view_state.h"

struct SelectedRange {
    int64_t first;
    int64_t length;
};

// The selection, when there is one; without one it beeps and is false.
bool take_selection(const ViewState& view, SelectedRange& range);
