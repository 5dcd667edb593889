// short_page: a page read that gave fewer bytes than asked for, inside the
// file as the run knows it.
#include <sys/stat.h>

#include <cerrno>

#include "document/document.h"

PageRead short_page(const Document& document, int64_t offset, int32_t got) {
    int error = errno;
    // A file cut short from outside just ends sooner; only a read that
    // failed inside the file is an error.
    struct stat status;
    if (fstat(document.descriptor, &status) != 0 || status.st_size > offset + got)
        return {got, error != 0 ? error : EIO};
    return {got, 0};
}
