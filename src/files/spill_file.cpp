// spill_file: bytes kept on disk instead of in memory, in a file that has no
// name from the moment it is made.
#include "files/spill_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "files/file_io.h"

namespace {

// O_TMPFILE makes it without a name at all; where the file system cannot,
// a name of its own is taken and dropped at once.
int open_unnamed(const char* directory) {
    int fd = open(directory, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
    std::string name = std::string(directory) + "/.pemrod-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) unlink(name.c_str());
    return fd;
}

}  // namespace

bool spill_append(SpillFile& spill, const uint8_t* bytes, int32_t length, const char* directory) {
    if (spill.fd < 0) {
        spill.fd = open_unnamed(directory);
        spill.size = 0;
        if (spill.fd < 0) return false;
    }
    if (!write_all(spill.fd, bytes, length, static_cast<off_t>(spill.size))) {
        int error_number = errno;
        spill_cut(spill, spill.size);
        errno = error_number;
        return false;
    }
    spill.size += length;
    return true;
}

bool spill_read(const SpillFile& spill, int64_t at, uint8_t* bytes, int32_t length) {
    if (length == 0) return true;
    if (spill.fd < 0 || at < 0 || at + length > spill.size) {
        errno = EINVAL;
        return false;
    }
    return read_all(spill.fd, bytes, length, static_cast<off_t>(at));
}

void spill_cut(SpillFile& spill, int64_t size) {
    if (spill.fd < 0) return;
    if (size < spill.size) spill.size = size;
    // The space goes back to the disk; a failure only keeps it taken.
    int cut = ftruncate(spill.fd, static_cast<off_t>(spill.size));
    (void)cut;
}

void close_spill(SpillFile& spill) {
    if (spill.fd >= 0) close(spill.fd);
    spill = {};
}
