// terminfo: loading the terminal's description and reading its capabilities.
#include "screen/terminfo.h"

#include <term.h>
#include <unistd.h>

namespace {

// Looks up capabilities in the description setupterm loads, and collects in a string the bytes
// tputs would send. The tputs callback gets no context argument, so terminfo_sent passes its
// destination through this shared pointer.
std::string* capture_into = nullptr;

int capture(int byte) {
    capture_into->push_back(static_cast<char>(byte));
    return byte;
}

}  // namespace

bool terminfo_load(const char* type) {
    int status = 0;
    return setupterm(type, STDOUT_FILENO, &status) == 0;  // OK
}

void terminfo_unload() {
    if (cur_term) del_curterm(cur_term);
}

const char* terminfo_string(const char* name) {
    char* value = tigetstr(name);
    // tigetstr gives -1 for a name that is no string capability and null for an absent one; an
    // empty string counts as absent too.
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

std::string terminfo_sent(const char* value) {
    std::string text;
    if (!value) return text;
    capture_into = &text;
    tputs(value, 1, capture);
    return text;
}
