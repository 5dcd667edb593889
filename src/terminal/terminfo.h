// The terminal's description, through ncurses' terminfo library; the one
// file that includes its header, whose capability macros would clash.
#pragma once

#include <string>

// Loads the description of type; false when there is none.
bool terminfo_load(const char* type);
void terminfo_unload();

// A string capability, or nullptr when the terminal lacks it.
const char* terminfo_string(const char* name);
// A number, or -1; a flag, true when set.
int terminfo_number(const char* name);
bool terminfo_flag(const char* name);

// The bytes value sends with up to two parameters, without padding.
std::string terminfo_fill(const char* value, int a, int b = 0);
// The same for a string whose two parameters are text.
std::string terminfo_fill_text(const char* value, const char* a, const char* b);
// The bytes a string without parameters sends, without padding.
std::string terminfo_sent(const char* value);
