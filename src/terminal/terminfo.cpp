// terminfo: loading the terminal's description and reading its capabilities.
#include "terminal/terminfo.h"

#include <term.h>
#include <unistd.h>

bool terminfo_load(const char* type) {
    int status = 0;
    return setupterm(type, STDOUT_FILENO, &status) == 0;  // OK
}

void terminfo_unload() {
    if (cur_term) del_curterm(cur_term);
}

const char* terminfo_string(const char* name) {
    char* value = tigetstr(name);
    return value && value != reinterpret_cast<char*>(-1) && *value ? value : nullptr;
}

int terminfo_number(const char* name) {
    int value = tigetnum(name);
    return value >= 0 ? value : -1;
}

bool terminfo_flag(const char* name) {
    return tigetflag(name) > 0;
}

std::string terminfo_fill(const char* value, int a, int b) {
    return value ? terminfo_sent(tiparm(value, a, b)) : std::string();
}

std::string terminfo_fill_text(const char* value, const char* a, const char* b) {
    return value ? terminfo_sent(tiparm(value, a, b)) : std::string();
}

// Padding ("$<5>") is left out. The NULs tputs sends for it serve only a
// hardware terminal at low speed without flow control, and a padded string
// no longer matches where it stands inside another (rmacs inside sgr0).
std::string terminfo_sent(const char* value) {
    std::string text;
    if (!value) return text;
    for (const char* at = value; *at; ++at) {
        if (at[0] == '$' && at[1] == '<') {
            const char* end = at + 2;
            while ((*end >= '0' && *end <= '9') || *end == '.' || *end == '*' || *end == '/') ++end;
            if (*end == '>' && end > at + 2) {
                at = end;
                continue;
            }
        }
        text.push_back(*at);
    }
    return text;
}
