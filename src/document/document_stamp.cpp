// stamp_of: the open file's size and times, which any write changes.
#include <sys/stat.h>

#include "document/document.h"

namespace {

int64_t nanoseconds(const struct timespec& time) {
    return int64_t{time.tv_sec} * 1000000000 + time.tv_nsec;
}

}  // namespace

DocumentStamp stamp_of(const Document& document) {
    struct stat status;
    if (document.descriptor < 0 || fstat(document.descriptor, &status) != 0) return {};
    return {static_cast<int64_t>(status.st_size), nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}
