// The painter: brings the page region, the position display and the title
// line up to what the view's state says, then puts up the window the loop
// keeps and parks the console cursor. Commands change the state; the key
// loop calls this once before each wait for a key.
#pragma once

#include "session/session.h"

// Paints every cell whose look or byte may differ from what was painted
// last (view.painted): the whole page when it is stale, else the cell the
// cursor left, the cells written, the ends a selection or a match moved,
// and the cursor's cell; then the position, the title and the kept window.
void paint_view(Session& session);
// Puts back the cells under the kept window, if it is up, so that the page
// can be painted or another window opened.
inline void hide_kept_window(Session& session) {
    KeptWindow& kept = session.kept_window;
    if (!kept.shown) return;
    kept.hide(session);
    kept.shown = false;
}
// Takes the kept window down and keeps it no more.
void close_kept_window(Session& session);
