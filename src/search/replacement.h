// What a replace of a search's matches shares: whether it may start, and
// the bytes typed to put in place of a match.
#pragma once

#include "search/search_window.h"
#include "session/session.h"

// Whether letters match in either case, as the last search took them.
bool rough_search(const Session& session);
// Beeps under -r, and tells in a window that there is nothing to replace
// before a search; true when a replace may go on.
bool replace_allowed(const Session& session);
// Reads the bytes to put in place of a match of the last search, in its
// notation and of its length (another length is refused in the window),
// into replacement; the window stays open. False on ESC, the
// window closed.
bool read_replacement(const Session& session, bool every_match, LastSearch& replacement,
                      PatternWindow& window);
