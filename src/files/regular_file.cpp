// open_regular, lock_file, sync_directory: the open, the lock and the
// directory sync every file of a run goes through.
#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_io.h"

RegularFile open_regular(const char* name, int flags, mode_t mode) {
    RegularFile file;
    // O_NONBLOCK keeps a FIFO or a device from holding the open; O_NOCTTY
    // keeps a terminal device from becoming ours.
    file.fd = open(name, flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    if (file.fd < 0) {
        file.error_number = errno;
        file.check =
            errno == ELOOP && (flags & O_NOFOLLOW) ? OpenCheck::symbolic_link : OpenCheck::cannot_open;
        return file;
    }
    if (fstat(file.fd, &file.status) != 0) {
        refuse_file(file, OpenCheck::cannot_open);
        return file;
    }
    if (!S_ISREG(file.status.st_mode)) {
        refuse_file(file, OpenCheck::not_regular);
        return file;
    }
    fcntl(file.fd, F_SETFL, fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    file.check = OpenCheck::ok;
    return file;
}

void refuse_file(RegularFile& file, OpenCheck why) {
    int error_number = errno;
    if (file.fd >= 0) close(file.fd);
    file.fd = -1;
    file.check = why;
    file.error_number = error_number;
    errno = error_number;
}

bool lock_file(int fd) {
    return flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

bool locked_by_another(const char* name) {
    RegularFile file = open_regular(name, O_RDONLY | O_NOFOLLOW);
    if (file.check != OpenCheck::ok) return false;
    bool held = !lock_file(file.fd);
    close(file.fd);
    return held;
}

bool sync_directory(const char* directory) {
    int fd = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = sync_all(fd);
    int error_number = errno;
    close(fd);
    errno = error_number;
    return synced;
}
