// The identity of the file a journal belongs to, kept in an extended
// attribute of the journal beside its records, which stay as they are.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "journal/journal.h"

namespace {

// A rename, a crash and cp -a keep an extended attribute; a file system
// without them gives the journal no identity, which --undo then says.
constexpr const char* identity_attribute = "user.pemrod.file";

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

// The number after "name " at at, which then stands past its line's end.
bool read_field(const std::string& text, size_t& at, const char* name, unsigned long long& value) {
    std::string start = std::string(name) + " ";
    if (text.compare(at, start.size(), start) != 0) return false;
    const char* digits = text.c_str() + at + start.size();
    char* end;
    errno = 0;
    value = strtoull(digits, &end, 10);
    if (end == digits || *end != '\n' || errno != 0) return false;
    at = end + 1 - text.c_str();
    return true;
}

JournalIdentity identity_from(const std::string& text) {
    JournalIdentity identity;
    size_t at = 0;
    unsigned long long device, inode, size;
    const std::string path = "path ";
    if (!read_field(text, at, "device", device) || !read_field(text, at, "inode", inode) ||
        !read_field(text, at, "size", size) || text.compare(at, path.size(), path) != 0)
        return identity;
    identity.known = true;
    identity.device = device;
    identity.inode = inode;
    identity.size = static_cast<int64_t>(size);
    identity.path = text.substr(at + path.size());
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

JournalIdentity kept_identity(int journal) {
    char text[PATH_MAX + 128];
    ssize_t length = fgetxattr(journal, identity_attribute, text, sizeof text);
    if (length <= 0) return {};
    return identity_from(std::string(text, length));
}

bool same_target(const JournalIdentity& kept, const JournalIdentity& file) {
    if (kept.device == file.device && kept.inode == file.inode) return true;
    // The same name and size: put back after a copy, a restore or a save by
    // rename, or on a device that came back under another number.
    return !kept.path.empty() && kept.path == file.path && kept.size == file.size;
}
