// Choosing the target file: the name from the command line or the "Load a
// file" window, and the short name the header shows.
#pragma once

#include <cstdint>
#include <string>

#include "session/session.h"

constexpr int display_name_length = 12;

// The refusal of open_target (document/document.h), as the window shows it;
// empty for accepted.
const char* target_check_message(TargetCheck check);

// Tries typed_name, then asks for names in the "Load a file" window until one
// is accepted (true: the file is open and accepted_path holds its name) or
// the user presses ESC (false: accepted_path is empty, nothing is open, and
// left_too_large says whether the window said "File is too large"; that
// refusal names --large and its limit on the line above). largest_size is
// size_limit of the command line.
bool select_file(std::string& typed_name, int64_t largest_size, Document& document);

// The last component of path, split at backslash, colon or slash, without
// double quotes, as CP437 (each UTF-8 character its glyph or '?'), shortened
// to display_name_length characters.
std::string base_name(const std::string& path);
