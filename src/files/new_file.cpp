// new_file: a file made under a temporary name and renamed into place once
// the disk holds all of it.
#include "files/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "files/file_io.h"
#include "files/regular_file.h"

namespace {

std::string directory_of(const std::string& name) {
    size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

// A name nobody else picks: the final name's, hidden, with six letters.
std::string temporary_pattern(const std::string& name) {
    size_t slash = name.find_last_of('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    return (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) + "." + base +
           ".pemrod-XXXXXX";
}

bool move_into_place(const NewFile& file, bool replace) {
    if (replace) return rename(file.temporary.c_str(), file.name.c_str()) == 0;
    // A file made under that name since it was looked at is not replaced.
    if (renameat2(AT_FDCWD, file.temporary.c_str(), AT_FDCWD, file.name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // Without RENAME_NOREPLACE, a second link fails as well on a name taken.
    if (link(file.temporary.c_str(), file.name.c_str()) != 0) return false;
    unlink(file.temporary.c_str());
    return true;
}

}  // namespace

bool start_new_file(const std::string& name, NewFile& file) {
    file.name = name;
    file.temporary = temporary_pattern(name);
    file.fd = mkostemp(file.temporary.data(), O_CLOEXEC);
    return file.fd >= 0;
}

NewFileEnd finish_new_file(NewFile& file, mode_t mode, bool replace) {
    if (!(fchmod(file.fd, mode) == 0 && sync_file(file.fd) && move_into_place(file, replace))) {
        drop_new_file(file);
        return NewFileEnd::not_placed;
    }
    close(file.fd);
    file.fd = -1;
    return sync_directory(directory_of(file.name).c_str()) ? NewFileEnd::in_place : NewFileEnd::unconfirmed;
}

void drop_new_file(NewFile& file) {
    if (file.fd < 0) return;
    int error_number = errno;
    close(file.fd);
    unlink(file.temporary.c_str());
    file.fd = -1;
    errno = error_number;
}

mode_t new_file_mode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}
