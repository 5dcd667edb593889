// A journal kept by an earlier run, opened to be played back with --undo,
// and deleted once every record is back in its file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_io.h"
#include "journal/journal.h"

namespace {

KeptJournal refuse(KeptJournalCheck check, int fd) {
    int error_number = errno;
    if (fd >= 0) close(fd);
    return {check, -1, error_number};
}

}  // namespace

KeptJournal open_kept_journal(const std::string& name, int target) {
    // O_NOFOLLOW: a link is refused, so no file but the one named is read
    // and later deleted.
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return refuse(errno == ELOOP ? KeptJournalCheck::symbolic_link : KeptJournalCheck::cannot_open, fd);
    struct stat journal, file;
    if (fstat(fd, &journal) != 0) return refuse(KeptJournalCheck::cannot_open, fd);
    if (!S_ISREG(journal.st_mode)) return refuse(KeptJournalCheck::not_regular, fd);
    if (fstat(target, &file) == 0 && same_file(file, journal))
        return refuse(KeptJournalCheck::is_the_file, fd);
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return refuse(KeptJournalCheck::in_use, fd);
    // A running Pemrod that quit deleted it while we waited: its records
    // may have been answered for already.
    if (!name_is_file(name.c_str(), fd)) return refuse(KeptJournalCheck::moved, fd);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {KeptJournalCheck::ok, fd, 0};
}

bool delete_kept_journal(const std::string& name, int fd) {
    if (!name_is_file(name.c_str(), fd)) {
        errno = ENOENT;
        return false;
    }
    return unlink(name.c_str()) == 0;
}
