// Names as they are written outside the screen grid: on stderr and stdout,
// where the terminal would obey a control byte in them.
#pragma once

#include <string>

// name with every control byte (C0, DEL, C1, and bytes that are not UTF-8)
// written as \xHH and a backslash as \\; anything else as it is. Outside a
// UTF-8 locale the bytes from 0xA0 up are kept and 0x80 to 0x9F escaped.
std::string printable_name(const std::string& name);
// printable_name, quoted for a shell when it holds more than letters,
// digits and ./_-+,:@%= (as $'...' when it holds escapes, which that form
// reads back), and led by ./ when it begins with a minus, so that a command
// shown with it can be typed as it stands.
std::string command_word(const std::string& name);
// The command that puts journal back into file: pemrod --undo FILE JOURNAL,
// with --force for a journal made for another file.
std::string undo_command_line(const std::string& file, const std::string& journal, bool force = false);
// An absolute path as it is typed here: from the current directory when
// it lies below it, else whole.
std::string path_from_here(const std::string& path);
