// read_page: the page on screen is always read from the file itself.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "document/document.h"

PageRead read_page(const Document& document, int64_t offset, uint8_t* into, int32_t length) {
    int32_t got = read_bytes(document, offset, into, length);
    if (got >= std::min<int64_t>(length, document.size - offset)) return {got, 0};
    int error = errno;
    // A file cut short from outside just ends sooner; only a read that
    // failed inside the file is an error.
    struct stat status;
    if (fstat(document.descriptor, &status) != 0 || status.st_size > offset + got)
        return {got, error != 0 ? error : EIO};
    return {got, 0};
}
