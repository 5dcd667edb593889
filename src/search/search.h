// The three steps of a search: settings, pattern, run.
#pragma once

#include "session/search_state.h"
#include "session/session.h"
#include "viewer/command.h"

enum class DialogEnd { accepted, quit };

// Lets the user change the settings; every change holds at once, so it
// stays even when the window is left with ESC.
DialogEnd search_settings_dialog(SearchSettings& settings);
// Reads a pattern into last_search in the window of kind (pattern_window).
// On accepted the window stays open for the run; on quit it is closed and
// last_search is untouched.
DialogEnd enter_pattern(int kind, const SearchSettings& settings, LastSearch& last_search);
// The field of an open pattern window of kind, read as enter_pattern reads
// it, into pattern: for another window of the same shape. A decimal value
// takes the bytes settings ask for.
DialogEnd read_pattern(int kind, LastSearch& pattern, const SearchSettings& settings = {});
// With the pattern window of kind open: scans, shows the result, waits for
// Enter, closes the window and puts the cursor on a match (found).
Next run_search(Session& session, int kind);
