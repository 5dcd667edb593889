// printable_name: a file name made harmless for the user's terminal.
#include "files/printable_name.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "console/cp437.h"

namespace {

void add_escaped(std::string& out, uint8_t byte) {
    char text[5];
    snprintf(text, sizeof text, "\\x%02x", byte);
    out += text;
}

// The length of the UTF-8 sequence that starts at at, or 0 when there is
// none or it stands for a C1 control character (U+0080 to U+009F).
size_t utf8_length(const std::string& name, size_t at) {
    int available = static_cast<int>(std::min<size_t>(name.size() - at, 4));
    Utf8Read read = utf8_read(reinterpret_cast<const uint8_t*>(name.data()) + at, available);
    if (read.length == 0 || read.present < read.length || read.code == utf8_invalid || read.code <= 0x9F)
        return 0;
    return read.length;
}

bool plain_for_shell(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!isalnum(static_cast<unsigned char>(c)) && !strchr("./_-+,:@%=", c)) return false;
    return true;
}

}  // namespace

std::string printable_name(const std::string& name) {
    std::string out;
    // An 8-bit terminal takes a byte from 0x80 to 0x9F as a C1 control (0x9B
    // is CSI), even one that would be inside a UTF-8 character.
    bool utf8 = locale_is_utf8();
    for (size_t at = 0; at < name.size();) {
        uint8_t byte = static_cast<uint8_t>(name[at]);
        if ((byte >= 0x20 && byte < 0x7F) || (byte >= 0xA0 && !utf8)) {
            if (byte == '\\') out += '\\';
            out += static_cast<char>(byte);
            ++at;
        } else if (size_t length = byte >= 0x80 && utf8 ? utf8_length(name, at) : 0) {
            out.append(name, at, length);
            at += length;
        } else {
            add_escaped(out, byte);
            ++at;
        }
    }
    return out;
}

std::string command_word(const std::string& name) {
    std::string word = name[0] == '-' ? "./" + name : name;
    std::string shown = printable_name(word);
    if (plain_for_shell(shown)) return shown;
    // Plain quotes would take the escapes literally; $'...' reads them back
    // as the bytes they stand for.
    bool escaped = shown != word;
    std::string quoted = escaped ? "$'" : "'";
    for (char c : shown) {
        if (c == '\'')
            quoted += escaped ? "\\'" : "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string undo_command_line(const std::string& file, const std::string& journal, bool force) {
    return std::string("pemrod --undo ") + (force ? "--force " : "") + command_word(file) + " " +
           command_word(journal);
}

std::string path_from_here(const std::string& path) {
    char directory[PATH_MAX];
    if (!getcwd(directory, sizeof directory)) return path;
    std::string prefix = std::string(directory) + (strcmp(directory, "/") == 0 ? "" : "/");
    if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0)
        return path.substr(prefix.size());
    return path;
}
