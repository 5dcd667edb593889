// Comparing the file with another, byte for byte at the same offsets:
// opening and ending it, and the keys that work with it.
#pragma once

#include <string>

#include "session/session.h"
#include "viewer/command.h"

// Opens name, read only, as a file to compare with into other; nullptr
// when it opened, else why not, as the Compare window says it.
const char* open_other_file(const std::string& name, Document& other, int& error_number);
// Makes other, open, the file the view is compared with (other is left
// behind as a copy, not to be closed), in place of any
// before it, and reads its bytes for the page on screen.
void begin_comparison(Session& session, Document& other);
// Ends the comparison, if one is open, and closes the file.
void end_comparison(Session& session);

Next compare_command(Session& session);      // compare/compare_command.cpp
Next next_difference_key(Session& session);  // compare/difference_keys.cpp
Next previous_difference_key(Session& session);
