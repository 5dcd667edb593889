// Choosing the target file: the name from the command line or the "Load a
// file" window, and the short name the header shows.
#pragma once

#include <cstdint>
#include <string>

#include "session/session.h"

// What trying one name gave.
enum class TargetCheck { accepted, too_small, too_large, read_only, in_use, not_found };

constexpr int name_field_length = 64;
constexpr int display_name_length = 12;

// Opens name as the target when it is a regular file that opens for reading
// and writing (for reading, when files.read_only), is not locked by another
// program and holds 1 to largest_size bytes (size_limit of the command
// line); then target_stream and file_size are set, and unless read_only the
// file stays locked while it is open. On any refusal nothing is left open.
TargetCheck open_target(const std::string& name, int64_t largest_size, OpenFiles& files);
// The refusal's message, as the window shows it; empty for accepted.
const char* target_check_message(TargetCheck check);

// Tries typed_name, then asks for names in the "Load a file" window until one
// is accepted (true: the file is open and accepted_path holds its name) or
// the user presses ESC (false: accepted_path is empty, nothing is open, and
// left_too_large says whether the window said "File is too large"). That
// refusal names --large and its limit on the line above.
bool select_file(std::string& typed_name, int64_t largest_size, OpenFiles& files);

// The last component of path, split at backslash, colon or slash, without
// double quotes, as CP437 (each UTF-8 character its glyph or '?'), shortened
// to display_name_length characters.
std::string base_name(const std::string& path);
