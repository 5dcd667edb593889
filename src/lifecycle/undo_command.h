// pemrod --undo FILE [JOURNAL]: a kept journal played back, with no screen.
#pragma once

#include <string>

// Plays journal back onto file, newest record first, with the checks of a
// discard; deletes journal only when every record was applied. A journal
// that names another file is refused unless force; one that names none is
// played with a warning. Says what it did on stdout, or why it failed on
// stderr; returns the exit status, 0 or 1.
int undo_command(const std::string& file, const std::string& journal, bool force = false);
