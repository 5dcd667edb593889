// terminal_usable: the checks made before the terminal is touched.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

#include "screen/terminal.h"

bool terminal_usable(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "Pemrod needs a terminal for its input and output.";
        return false;
    }
    const char* type = getenv("TERM");
    if (!type || !*type) {
        error = "TERM is not set: Pemrod cannot tell what terminal this is.";
        return false;
    }
    int status = 0;
    // Given a status pointer, setupterm returns ERR for an unknown type instead of printing a
    // message and exiting.
    if (setupterm(type, STDOUT_FILENO, &status) != OK) {
        error = std::string("Unknown terminal type \"") + type + "\".";
        return false;
    }
    const char* move_cursor = tigetstr("cup");
    // tigetstr gives null for a capability the type lacks, -1 for a name that is no string
    // capability.
    bool addressable = move_cursor && move_cursor != reinterpret_cast<char*>(-1);
    // Frees what setupterm allocated; move_cursor points into it, so addressable is settled first.
    del_curterm(cur_term);
    if (!addressable) {
        error = std::string("The terminal type \"") + type + "\" cannot place the cursor.";
        return false;
    }
    return true;
}
