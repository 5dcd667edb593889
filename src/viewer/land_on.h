// Landing the cursor on an offset: the one place that sets the view's
// position fields and reads the page; what it changed goes back to the loop,
// and the painter draws it.
#pragma once

#include <cstdint>

#include "screen/page_geometry.h"
#include "session/session.h"
#include "viewer/command.h"

// Where an offset stands: its page, its line and its cell in the page.
struct Position {
    int64_t page_number;
    int64_t line_number;
    int32_t row;
    int32_t col;
};

// Offsets are never negative, so unsigned division is exact and cheap.
inline Position position_of(int64_t offset) {
    uint64_t at = static_cast<uint64_t>(offset);
    uint64_t per_page = static_cast<uint64_t>(page_geometry().bytes_per_page);
    uint64_t per_row = static_cast<uint64_t>(page_geometry().bytes_per_row);
    return {static_cast<int64_t>(at / per_page), static_cast<int64_t>(at / per_row),
            static_cast<int32_t>(at % per_page / per_row), static_cast<int32_t>(at % per_row)};
}

// The commands land alike but for what they read and draw again.
enum class Landing {
    step,   // a movement key: the page is read and drawn only when it turns
    jump,   // Home and End: the page is read and drawn even when it stays
    go_to,  // a jump from a window: read again, drawn only when it turns
    hit,    // a search hit: as go_to, told to the loop as found
};

// What the landing changed, for the painter to draw.
struct Repaint {
    Landing how;
    int64_t old_offset;
    bool page_turned;
};

// Puts the cursor on offset and reads its page as the landing needs.
Repaint place_cursor(Session& session, int64_t offset, Landing how);
// Marks the page for drawing whole where the landing needs it; moved, or
// found for a hit.
Next show_landing(Session& session, const Repaint& repaint);
// Both at once.
Next land_on(Session& session, int64_t offset, Landing how = Landing::step);

// Ends the selection; held.
Next end_selection(Session& session);
// Reads the page on screen again, to be drawn whole: after a write failed
// or was taken back, the screen shows what the file holds, not what was
// typed. Held: the cursor stays.
Next show_page_from_file(Session& session);
