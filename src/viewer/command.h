// What every command of the key loop looks like.
#pragma once

#include "session/session.h"

// What a command changed: the loop keeps the record of it in the view
// (prev_offset, prev_row, prev_col, page_redrawn) and ends on quit. What to
// paint, the painter finds from the view's state itself.
enum class Next {
    stay,   // neither the cursor nor the page
    held,   // the cursor stayed: a refused move, the page read again
    moved,  // the cursor moved; prev_* name the cell it left unless its page turned
    found,  // a search hit: as moved, but a page turned names the landing cell
    quit,   // the program ends
};

using Command = Next (*)(Session&);
