// The three steps of a search: settings, pattern, run.
#pragma once

#include "search/search_window.h"
#include "session/search_state.h"
#include "session/session.h"
#include "viewer/command.h"

enum class DialogEnd { accepted, quit };

// F2: the settings, a pattern and the run; F3: the run again.
Next search_command(Session& session);  // search/search_command.cpp
Next repeat_search(Session& session);   // search/repeat_search.cpp
// Ctrl+\: the match under the cursor replaced; Ctrl+]: every match on.
Next replace_match(Session& session);  // search/replace_match.cpp
Next replace_all(Session& session);    // search/replace_all.cpp

// Lets the user change the settings; every change holds at once, so it
// stays even when the window is left with ESC.
DialogEnd search_settings_dialog(SearchSettings& settings);
// Reads a pattern into last_search in the window (pattern_window).
// On accepted the window stays open for the run; on quit it is closed and
// last_search is untouched.
DialogEnd enter_pattern(PatternWindow window, const SearchSettings& settings, LastSearch& last_search);
// The field of an open pattern window, read as enter_pattern reads
// it, into pattern: for another window of the same shape. A decimal value
// takes the bytes settings ask for; with a length, bytes of another length
// are refused in the window.
DialogEnd read_pattern(PatternWindow window, LastSearch& pattern, const SearchSettings& settings = {},
                       int length = 0);
// With the pattern window open: scans, shows the result, waits for
// Enter, closes the window and puts the cursor on a match (found).
Next run_search(Session& session, PatternWindow window);
