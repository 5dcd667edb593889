// The journal file's life: created empty at start-up, emptied again after
// each answer to the save prompt, deleted or kept on the way out.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "journal/journal.h"

namespace {

enum class Attempt { ok, cannot_create, in_use, name_moved };

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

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
bool name_still_ours(int fd) {
    struct stat open_file, named;
    return fstat(fd, &open_file) == 0 && lstat(journal_name, &named) == 0 && same_file(open_file, named);
}

// Empties the file open on fd once it is known to be ours and locked.
Attempt lock_and_empty(int fd, const OpenFiles& files) {
    if (!safe_to_empty(fd, files)) return Attempt::cannot_create;
    // A file system without locks still gets a journal; only a lock held elsewhere stops us.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return name_still_ours(fd) ? Attempt::in_use : Attempt::name_moved;
    if (!name_still_ours(fd)) return Attempt::name_moved;
    if (ftruncate(fd, 0) != 0) return Attempt::cannot_create;
    return Attempt::ok;
}

Attempt try_create(OpenFiles& files) {
    // O_NOFOLLOW: a symbolic link there is refused, never followed. No
    // O_TRUNC: an existing file is emptied only by lock_and_empty.
    int fd = open(journal_name, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) return Attempt::cannot_create;
    Attempt result = lock_and_empty(fd, files);
    if (result != Attempt::ok) {
        close(fd);
        return result;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    files.journal_stream = fd;
    return Attempt::ok;
}

}  // namespace

JournalResult create_journal(OpenFiles& files) {
    Attempt result = try_create(files);
    if (result == Attempt::name_moved) result = try_create(files);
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
    if (name_still_ours(files.journal_stream)) unlink(journal_name);
    close(files.journal_stream);
    files.journal_stream = -1;
}

JournalResult reset_journal(OpenFiles& files) {
    delete_journal(files);
    JournalResult result = create_journal(files);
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
