// How a byte cell of the page looks: the one decision, from the view's state.
#pragma once

#include <cstdint>

#include "console/colours.h"
#include "session/view_state.h"

// Strongest first: the cursor shows over the selection, the selection over
// a match, a match over a difference, and a difference over the page.
enum class CellLook : uint8_t { cursor, selection, match, difference, page };

// The look of the byte at page index `index`; a cell past the bytes read
// is blank in the page's look, or the cursor's if the cursor stands there
// (on a page that could not be read).
CellLook cell_look(const ViewState& view, int index);
// How many of the page's bytes differ from the file compared with; 0 when
// none is.
int differing_bytes(const ViewState& view);
// Its attribute, named in console/colours.h. Inline: a page asks it of
// every cell.
inline uint8_t look_colour(CellLook look) {
    switch (look) {
        case CellLook::cursor: return colour::cursor;
        case CellLook::selection: return colour::selection;
        case CellLook::match: return colour::match;
        case CellLook::difference: return colour::difference;
        case CellLook::page: break;
    }
    return colour::page;
}
// True when only the cursor stands out from the page: no selection, match
// or comparison, so every other cell is in the page's look.
inline bool page_is_plain(const ViewState& view) {
    return !view.selection.active && view.match.length == 0 && !view.comparison.page;
}
