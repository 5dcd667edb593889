// Opening a regular file with the checks every file of a run needs, taking
// its lock, and syncing a directory: the steps the target, the journal and a
// kept journal share.
#pragma once

#include <sys/stat.h>

enum class OpenCheck { ok, cannot_open, symbolic_link, not_regular };

struct RegularFile {
    OpenCheck check = OpenCheck::cannot_open;
    int fd = -1;            // open when check is ok, else -1
    int error_number = 0;   // errno of a failed open
    struct stat status {};  // the file's, as it was opened
};

// Opens name with flags (O_RDONLY or O_RDWR, with O_CREAT, O_NOFOLLOW as the
// caller needs) and mode for a file it creates. A FIFO or a device never
// holds the open up nor becomes our terminal; anything but a regular file is
// refused, closed again. O_NOFOLLOW's link is symbolic_link.
RegularFile open_regular(const char* name, int flags, mode_t mode = 0600);
// Closes file and sets its check to why, keeping errno.
void refuse_file(RegularFile& file, OpenCheck why);

// Takes an exclusive lock on fd without waiting. False only when another
// program holds one: a file system without locks is used unlocked.
bool lock_file(int fd);
// Whether a program holds a lock on the regular file name: opened for a
// look, never followed through a link, and closed again.
bool locked_by_another(const char* name);

// Has the disk hold the names in directory (their creation, renaming or
// deletion); false with errno set when it could not.
bool sync_directory(const char* directory = ".");
