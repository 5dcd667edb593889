// The identity of the file a journal belongs to, kept in an extended
// attribute of the journal beside its records, which stay as they are.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "journal/journal.h"

namespace {

// A rename, a crash and cp -a keep an extended attribute; a file system
// without them gives the journal no identity, which --undo then says.
constexpr const char* identity_attribute = "user.pemrod.file";
const std::string path_key = "path ";

// The path by which name is reached, absolute: the link's target where
// name is one, else name from the current directory.
std::string absolute_path(const std::string& name) {
    if (name.empty()) return "";
    char resolved[PATH_MAX];
    if (realpath(name.c_str(), resolved)) return resolved;
    if (name[0] == '/') return name;
    char directory[PATH_MAX];
    return getcwd(directory, sizeof directory) ? std::string(directory) + "/" + name : name;
}

// "device D\ninode I\nsize S\npath P": the path last, as it may hold any byte.
std::string identity_text(const JournalIdentity& identity) {
    char numbers[96];
    snprintf(numbers, sizeof numbers, "device %llu\ninode %llu\nsize %lld\npath ",
             static_cast<unsigned long long>(identity.device),
             static_cast<unsigned long long>(identity.inode), static_cast<long long>(identity.size));
    return numbers + identity.path;
}

// The number after "name " at at, which then stands past its line's end:
// decimal digits only, with no sign or blank, that fit 64 bits. Else why not.
std::string read_field(const std::string& text, size_t& at, const char* name, unsigned long long& value) {
    std::string start = std::string(name) + " ";
    std::string wrong = std::string("its ") + name + " line is missing or wrong";
    if (text.compare(at, start.size(), start) != 0) return wrong;
    size_t digits = at + start.size(), end = digits;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == digits || end == text.size() || text[end] != '\n') return wrong;
    errno = 0;
    value = strtoull(text.c_str() + digits, nullptr, 10);
    if (errno == ERANGE) return std::string("its ") + name + " is past 64 bits";
    at = end + 1;
    return "";
}

// What is wrong with text as an identity this program wrote: the three
// numbers in their order, each once, then the path. Empty when nothing.
std::string garbled_part(const std::string& text, size_t& at, unsigned long long (&numbers)[3]) {
    if (text.empty()) return "it is empty";
    if (text.find('\0') != std::string::npos) return "it holds a zero byte";
    const char* names[] = {"device", "inode", "size"};
    for (int i = 0; i < 3; ++i) {
        std::string why = read_field(text, at, names[i], numbers[i]);
        if (!why.empty()) return why;
    }
    if (numbers[2] > static_cast<unsigned long long>(INT64_MAX)) return "its size is larger than any file's";
    if (text.compare(at, path_key.size(), path_key) != 0) return "its path line is missing or wrong";
    if (at + path_key.size() == text.size()) return "its path is empty";
    return "";
}

JournalIdentity identity_from(const std::string& text, std::string& garbled) {
    JournalIdentity identity;
    size_t at = 0;
    unsigned long long numbers[3];
    garbled = garbled_part(text, at, numbers);
    if (!garbled.empty()) return identity;
    identity.known = true;
    identity.device = numbers[0];
    identity.inode = numbers[1];
    identity.size = static_cast<int64_t>(numbers[2]);
    identity.path = text.substr(at + path_key.size());
    return identity;
}

}  // namespace

JournalIdentity identity_of(const struct stat& file, const std::string& name) {
    JournalIdentity identity;
    identity.known = true;
    identity.device = file.st_dev;
    identity.inode = file.st_ino;
    identity.size = file.st_size;
    identity.path = absolute_path(name);
    return identity;
}

bool keep_identity(int journal, const JournalIdentity& identity) {
    if (!identity.known) return false;
    std::string text = identity_text(identity);
    return fsetxattr(journal, identity_attribute, text.data(), text.size(), 0) == 0;
}

JournalIdentity kept_identity(int journal, std::string& garbled) {
    char text[PATH_MAX + 128];
    garbled.clear();
    ssize_t length = fgetxattr(journal, identity_attribute, text, sizeof text);
    if (length >= 0) return identity_from(std::string(text, length), garbled);
    // No attribute, or a file system without them: the journal does not say.
    if (errno != ENODATA && errno != ENOTSUP)
        garbled = errno == ERANGE ? "it is longer than any identity"
                                  : std::string("it cannot be read (") + strerror(errno) + ")";
    return {};
}

JournalIdentity kept_identity(int journal) {
    std::string garbled;
    return kept_identity(journal, garbled);
}

bool same_target(const JournalIdentity& kept, const JournalIdentity& file) {
    if (kept.device == file.device && kept.inode == file.inode) return true;
    // The same name and size: put back after a copy, a restore or a save by
    // rename, or on a device that came back under another number.
    return !kept.path.empty() && kept.path == file.path && kept.size == file.size;
}
