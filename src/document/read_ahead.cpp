// read_ahead: a long scan tells the kernel which bytes it reads next. Left
// alone, the kernel reads ahead only of reads that go forward: a search
// backward through a file not in the page cache waited on the disk for
// every block.
#include <fcntl.h>

#include "document/document.h"

void read_ahead(const Document& document, int64_t offset, int64_t length) {
    posix_fadvise(document.descriptor, offset, length, POSIX_FADV_WILLNEED);
}

void reading_in_order(const Document& document, bool on) {
    posix_fadvise(document.descriptor, 0, 0, on ? POSIX_FADV_SEQUENTIAL : POSIX_FADV_NORMAL);
}
