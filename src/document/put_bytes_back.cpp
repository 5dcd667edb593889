// put_bytes_back: a step undo's old bytes written back over the file, once
// it is known to be the file open and long enough; the journal is the
// caller's to cut after.
#include <sys/stat.h>

#include "document/document.h"

RunCheck check_run(const Document& document, int64_t offset, int64_t count) {
    struct stat target;
    if (fstat(document.descriptor, &target) != 0) return RunCheck::unreadable;
    if (!target_still_named(document)) return RunCheck::replaced;
    if (offset + count > target.st_size) return RunCheck::shortened;
    return RunCheck::fits;
}

PutBack put_bytes_back(Document& document, int64_t offset, const std::vector<uint8_t>& old_bytes,
                       std::vector<uint8_t>& new_bytes) {
    int32_t count = static_cast<int32_t>(old_bytes.size());
    ++document.generation;
    new_bytes.resize(count);
    if (!read_run(document, offset, new_bytes.data(), count)) return PutBack::read_failed;
    if (!write_all(document.descriptor, old_bytes.data(), count, offset) || !sync_file(document.descriptor))
        return PutBack::write_failed;
    return PutBack::done;
}
