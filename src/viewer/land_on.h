// Landing the cursor on an offset: the one place that sets the view's
// position fields and reads the page; what it changed goes back to the loop,
// and the painter draws it.
#pragma once

#include <cstdint>

#include "screen/page_geometry.h"
#include "session/session.h"
#include "viewer/command.h"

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

// The first offset of the page that shows offset after such a landing.
int64_t page_start_for(const ViewState& view, int64_t offset, Landing how);
// Puts the cursor on offset and reads its page as the landing needs.
Repaint place_cursor(Session& session, int64_t offset, Landing how);
// The same on the page that starts at start, a whole number of rows that
// holds offset within a page.
Repaint place_cursor_on_page(Session& session, int64_t offset, int64_t start, Landing how);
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
