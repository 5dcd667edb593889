// Reads, writes, cuts and syncs at absolute offsets, through interrupted and
// short calls: every access to the bytes of the target file and the journal.
// They are inline so that an edit or a page read costs no more than the calls.
// And whether a name still leads to a file that is open.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

// Reads up to length bytes at offset; returns how many came. Fewer come only
// at the end of the file (errno is then EIO) or on an error (errno says which).
inline int32_t read_at(int fd, uint8_t* buffer, int32_t length, off_t offset) {
    int32_t got = 0;
    while (got < length) {
        ssize_t n = pread(fd, buffer + got, length - got, offset + got);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) break;
        got += static_cast<int32_t>(n);
    }
    return got;
}

// Reads all length bytes at offset, or returns false with errno set.
inline bool read_all(int fd, uint8_t* buffer, int32_t length, off_t offset) {
    return read_at(fd, buffer, length, offset) == length;
}

inline bool read_byte(int fd, off_t offset, uint8_t& value) {
    return read_all(fd, &value, 1, offset);
}

// Writes all length bytes at offset, or returns false with errno set.
inline bool write_all(int fd, const uint8_t* bytes, int32_t length, off_t offset) {
    while (length > 0) {
        ssize_t put = pwrite(fd, bytes, length, offset);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        bytes += put;
        length -= static_cast<int32_t>(put);
        offset += put;
    }
    return true;
}

// Waits until the disk holds the data written to fd, and with metadata
// its metadata too (fsync: for a directory, its names). One that keeps the
// user waiting puts up the sign files/slow_sync.h describes.
bool sync_file(int fd, bool with_metadata = false);

// Cuts fd to length bytes, or returns false with errno set.
inline bool cut_file(int fd, off_t length) {
    int cut;
    do cut = ftruncate(fd, length);
    while (cut != 0 && errno == EINTR);
    return cut == 0;
}

inline bool sync_all(int fd) {
    return sync_file(fd, true);
}

inline bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether name itself, not a link's target, is the file open on fd.
inline bool name_is_file(const char* name, int fd) {
    struct stat open_file, named;
    return fstat(fd, &open_file) == 0 && lstat(name, &named) == 0 && same_file(open_file, named);
}
