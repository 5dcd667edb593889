// disk_room: whether the journal's disk can take a change's records before
// the first of them is written.
#include <sys/statvfs.h>

#include <cstdint>

#include "journal/journal.h"

bool disk_has_room(int64_t needed, int64_t& free) {
    struct statvfs disk;
    if (statvfs(".", &disk) != 0) {
        free = -1;
        return true;
    }
    free = static_cast<int64_t>(disk.f_bavail) * static_cast<int64_t>(disk.f_frsize);
    return needed <= free;
}
