// The mark and the selection it makes with the cursor, and the bytes a copy
// keeps for pasting.
#pragma once

#include <cstdint>

#include "files/spill_file.h"

// While active, the bytes from the mark to the cursor, both included, are
// selected, whichever comes first.
struct Selection {
    bool active = false;
    int64_t mark = 0;
};

inline int64_t selection_first(const Selection& selection, int64_t cursor) {
    return selection.mark < cursor ? selection.mark : cursor;
}
inline int64_t selection_last(const Selection& selection, int64_t cursor) {
    return selection.mark > cursor ? selection.mark : cursor;
}
inline int64_t selection_length(const Selection& selection, int64_t cursor) {
    return selection_last(selection, cursor) - selection_first(selection, cursor) + 1;
}
inline bool is_selected(const Selection& selection, int64_t cursor, int64_t offset) {
    return selection.active && offset >= selection_first(selection, cursor) &&
           offset <= selection_last(selection, cursor);
}

// What the last copy kept, on disk; empty before the first.
struct CopiedBytes {
    SpillFile bytes;
    int64_t size() const { return bytes.size; }
};
