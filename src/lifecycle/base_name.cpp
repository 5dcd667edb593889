// base_name: the last component of a path, short enough for the header.
#include <algorithm>
#include <string>

#include "console/cp437.h"
#include "lifecycle/select_file.h"

namespace {

constexpr size_t longest_extension = 5;  // the dot and four characters

// A long name keeps its head and its extension with '~' between, 12 columns
// in all: "FIRMWARE_DUMP.BIN" becomes "FIRMWAR~.BIN". An extension longer than
// four characters keeps its first four; a name without one keeps 11
// characters and the '~'.
std::string shorten(const std::string& name) {
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return name.substr(0, display_name_length - 1) + "~";
    std::string extension = name.substr(dot, longest_extension);
    size_t head_length = display_name_length - 1 - extension.size();
    return name.substr(0, std::min(head_length, dot)) + "~" + extension;
}

// A UTF-8 name shown one cell a character, as its CP437 glyph or '?'; the
// glyphs that con_print takes for cursor motions are '?' as well.
std::string shown_name(const std::string& name) {
    std::string shown = utf8_to_cp437(name, '?');
    for (char& byte : shown)
        if (byte == '\b' || byte == '\n' || byte == '\r') byte = '?';
    return shown;
}

}  // namespace

std::string base_name(const std::string& path) {
    size_t start = path.find_last_of("\\:/");
    start = start == std::string::npos ? 0 : start + 1;
    std::string name;
    for (size_t i = start; i < path.size(); ++i)
        if (path[i] != '"') name += path[i];
    name = shown_name(name);
    if (name.size() <= display_name_length) return name;
    return shorten(name);
}
