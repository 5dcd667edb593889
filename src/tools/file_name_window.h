// The window a save and a read-in ask for a file's name in: a line on what
// goes where, the name field of the start-up's window, and a line that
// says why a name was refused.
#pragma once

#include <string>

// Opens the window titled title with what on its first line.
void open_file_name_window(const char* title, const char* what);
// Reads a name into an emptied field; false on ESC, the window then closed.
bool read_file_name(const char* title, std::string& name);
// Says why the name was refused, with a beep; the next read empties the field.
void refuse_file_name(const char* title, const char* why);
void close_file_name_window(const char* title);
