// The journal file's life: created empty at start-up (one left with records
// is moved aside first), made anew after each answer to the save prompt,
// deleted or kept on the way out.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/file_io.h"
#include "journal/journal.h"

namespace {

enum class Attempt { ok, cannot_create, in_use, name_moved };

// The one file we may empty: regular, ours, known by this one name, and not
// the target (emptying that would lose the user's bytes).
bool safe_to_empty(int fd, const OpenFiles& files) {
    struct stat journal, target;
    if (fstat(fd, &journal) != 0) return false;
    if (!S_ISREG(journal.st_mode) || journal.st_uid != geteuid() || journal.st_nlink != 1) return false;
    return files.target_stream < 0 || fstat(files.target_stream, &target) != 0 || !same_file(journal, target);
}

// Whether pemrod.dat still names the file open on fd: a program that quits
// deletes the name while holding the lock, so a lock won just after that is
// on a file nobody will see again.
bool name_still_ours(const OpenFiles& files, int fd) {
    return name_is_file(journal_name_of(files), fd);
}

// One past the highest number a kept journal has, so that the numbers keep
// the order the journals were left in: a gap filled again would put a newer
// journal below an older one, and playing them back highest first would
// then leave the older run's bytes in the file.
int next_kept_number(const char* name) {
    int highest = 0;
    DIR* directory = opendir(".");
    if (!directory) return 1;
    const std::string prefix = std::string(name) + ".";
    while (const dirent* entry = readdir(directory)) {
        const char* digits = entry->d_name;
        if (strncmp(digits, prefix.c_str(), prefix.size()) != 0) continue;
        digits += prefix.size();
        size_t length = strlen(digits);
        if (length == 0 || length > 6 || strspn(digits, "0123456789") != length) continue;
        highest = std::max(highest, atoi(digits));
    }
    closedir(directory);
    return highest + 1;
}

// Renames pemrod.dat to pemrod.dat.N, N one past the highest number kept,
// never over an existing file.
bool rename_aside(const char* name, std::string& new_name) {
    int first = next_kept_number(name);
    for (int number = first; number < first + 100000; ++number) {
        new_name = std::string(name) + "." + std::to_string(number);
        if (renameat2(AT_FDCWD, name, AT_FDCWD, new_name.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return false;
        // A file system that cannot refuse to replace: look first.
        struct stat taken;
        if (lstat(new_name.c_str(), &taken) == 0) continue;
        return rename(name, new_name.c_str()) == 0;
    }
    errno = EEXIST;
    return false;
}

// Moves a journal that still holds records out of the way, once it is known
// to be ours and locked: its records may be the only copy of the old bytes
// of an earlier run.
Attempt move_aside(int fd, const OpenFiles& files, MovedJournal& moved) {
    struct stat status;
    if (fstat(fd, &status) != 0) return Attempt::cannot_create;
    std::string new_name;
    if (!rename_journal_aside(journal_name_of(files), new_name)) return Attempt::cannot_create;
    moved.name = new_name;
    moved.records = status.st_size / record_size_of(files);
    return Attempt::name_moved;
}

// Takes the file open on fd as the journal once it is known to be ours and
// locked: an empty one as it is, one with records only after moving it aside.
Attempt lock_and_take(int fd, const OpenFiles& files, MovedJournal& moved) {
    if (!safe_to_empty(fd, files)) return Attempt::cannot_create;
    // A file system without locks still gets a journal; only a lock held elsewhere stops us.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return name_still_ours(files, fd) ? Attempt::in_use : Attempt::name_moved;
    if (!name_still_ours(files, fd)) return Attempt::name_moved;
    struct stat status;
    if (fstat(fd, &status) != 0) return Attempt::cannot_create;
    if (status.st_size > 0) return move_aside(fd, files, moved);
    return Attempt::ok;
}

Attempt try_create(OpenFiles& files, MovedJournal& moved) {
    // O_NOFOLLOW: a symbolic link there is refused, never followed. No
    // O_TRUNC: an existing file is never emptied.
    int fd =
        open(journal_name_of(files), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) return Attempt::cannot_create;
    Attempt result = lock_and_take(fd, files, moved);
    if (result != Attempt::ok) {
        close(fd);
        return result;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    files.journal_stream = fd;
    return Attempt::ok;
}

}  // namespace

JournalResult create_journal(OpenFiles& files, MovedJournal& moved) {
    Attempt result = try_create(files, moved);
    // A second try for a name that moved while we looked, a third for one
    // that an earlier run left and that was just moved aside.
    for (int tries = 1; tries < 3 && result == Attempt::name_moved; ++tries)
        result = try_create(files, moved);
    switch (result) {
        case Attempt::ok: return JournalResult::ok;
        case Attempt::cannot_create: return JournalResult::cannot_create;
        case Attempt::in_use:
        case Attempt::name_moved: break;
    }
    return JournalResult::in_use;
}

void delete_journal(OpenFiles& files) {
    if (files.journal_stream < 0) return;
    // Unlinked before the close lets go of the lock, so no other program can
    // take the lock on a name that is about to vanish.
    if (name_still_ours(files, files.journal_stream)) unlink(journal_name_of(files));
    close(files.journal_stream);
    files.journal_stream = -1;
    files.journal_copy.clear();
}

JournalResult create_journal(OpenFiles& files) {
    MovedJournal moved;
    return create_journal(files, moved);
}

JournalResult reset_journal(OpenFiles& files, MovedJournal& moved) {
    delete_journal(files);
    JournalResult result = create_journal(files, moved);
    if (result == JournalResult::ok) files.keep_journal = false;
    return result;
}

void close_journal(OpenFiles& files) {
    close(files.journal_stream);
    files.journal_stream = -1;
}

void sync_journal(const OpenFiles& files) {
    fsync(files.journal_stream);
}

bool rename_journal_aside(const char* name, std::string& new_name) {
    if (!rename_aside(name, new_name)) return false;
    sync_journal_name();
    return true;
}

// An empty journal's name need not outlive a power cut, and syncing the
// directory can wait for every file written there lately: the first record
// pays for it, not the start-up.
void sync_journal_name() {
    int directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0) return;
    fsync(directory);
    close(directory);
}
