// read_at: the one way the page and the search read the target file.
#include "viewer/read_at.h"

#include <unistd.h>

#include <cerrno>

int32_t read_at(int fd, uint8_t* buffer, int32_t length, int32_t offset) {
    int32_t got = 0;
    while (got < length) {
        ssize_t n = pread(fd, buffer + got, length - got, offset + got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<int32_t>(n);
    }
    return got;
}
