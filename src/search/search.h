// The three steps of a search: settings, pattern, run.
#pragma once

#include "session/search_state.h"
#include "session/session.h"
#include "viewer/command.h"

enum class DialogEnd { accepted, quit };

// Lets the user change the settings; every change holds at once, so it
// stays even when the window is left with ESC.
DialogEnd search_settings_dialog(SearchSettings& settings);
// Reads a pattern of kind into last_search. On accepted the window stays
// open for the run; on quit it is closed and last_search is untouched.
DialogEnd enter_pattern(int kind, const SearchSettings& settings, LastSearch& last_search);
// With the pattern window of kind open: scans, shows the result, waits for
// Enter, closes the window and puts the cursor on a match (found).
Next run_search(Session& session, int kind);
