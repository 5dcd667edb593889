// The selected bytes as the commands that take them need them.
#pragma once

#include <cstdint>

#include "session/view_state.h"

struct SelectedRange {
    int64_t first;
    int64_t length;
};

// The selection, when there is one of at most 16 MiB. Without one it beeps;
// a longer one is told in an "Error" window whose last line is
// nothing_done. False in both cases.
bool take_selection(const ViewState& view, const char* nothing_done, SelectedRange& range);
