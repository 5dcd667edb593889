// What every command of the key loop looks like.
#pragma once

#include "session/session.h"

// What a command changed, all the key loop needs to know of it: the loop
// keeps the repaint fields of the view from it, and ends on quit.
enum class Next {
    stay,   // neither the cursor nor the page: the loop head repaints as it would have
    held,   // the cursor stayed and only its cell is painted: a refused move, the page drawn again
    moved,  // the cursor moved: the cell it left is repainted unless its page turned
    found,  // a search hit: as moved, but a page turned has the landing cell repainted
    quit,   // the program ends
};

using Command = Next (*)(Session&);
