// The journal file's life: created empty at start-up (one left with records
// is moved aside first), made anew after each answer to the save prompt,
// deleted or kept on the way out.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/file_io.h"
#include "files/regular_file.h"
#include "journal/journal.h"

namespace {

enum class Attempt { ok, cannot_create, in_use, name_moved, no_number };

// Whether pemrod.dat still names the file open on fd: a program that quits
// deletes the name while holding the lock, so a lock won just after that is
// on a file nobody will see again.
bool name_still_ours(const Journal& journal, int fd) {
    return name_is_file(journal_name_of(journal), fd);
}

// A kept journal's number as written, without leading zeros: numbers of
// any length compare by length, then digit by digit.
std::string number_of(const char* journal, const char* name) {
    const size_t prefix = strlen(journal) + 1;
    if (strncmp(name, journal, prefix - 1) != 0 || name[prefix - 1] != '.') return "";
    const char* digits = name + prefix;
    size_t length = strlen(digits);
    if (length == 0 || strspn(digits, "0123456789") != length) return "";
    while (digits[0] == '0' && digits[1] != '\0') ++digits;
    return digits;
}

bool above(const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() > b.size() : a > b;
}

std::string plus_one(std::string number) {
    for (size_t at = number.size(); at-- > 0;) {
        if (number[at] != '9') {
            ++number[at];
            return number;
        }
        number[at] = '0';
    }
    return "1" + number;
}

// One past the highest number a kept journal has, so that the numbers keep
// the order the journals were left in: a gap filled again, or a count that
// wrapped, would put a newer journal below an older one, and playing them
// back highest first would then leave the older run's bytes in the file.
std::string next_kept_number(const char* journal) {
    std::string highest = "0";
    DIR* directory = opendir(".");
    if (!directory) return "1";
    while (const dirent* entry = readdir(directory)) {
        std::string number = number_of(journal, entry->d_name);
        if (!number.empty() && above(number, highest)) highest = number;
    }
    closedir(directory);
    return plus_one(highest);
}

// Renames pemrod.dat to pemrod.dat.N, N one past the highest number kept,
// never over an existing file. A name too long for the file system is
// ENAMETOOLONG: no higher number can be made there.
bool rename_aside(const char* journal, std::string& new_name) {
    std::string number = next_kept_number(journal);
    for (int tries = 0; tries < 100000; ++tries, number = plus_one(number)) {
        new_name = std::string(journal) + "." + number;
        if (renameat2(AT_FDCWD, journal, AT_FDCWD, new_name.c_str(), RENAME_NOREPLACE) == 0) return true;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return false;
        // A file system that cannot refuse to replace: look first.
        struct stat taken;
        if (lstat(new_name.c_str(), &taken) == 0) continue;
        if (errno == ENAMETOOLONG) return false;
        return rename(journal, new_name.c_str()) == 0;
    }
    errno = EEXIST;
    return false;
}

// Moves a journal that still holds records out of the way, once it is known
// to be ours and locked: its records may be the only copy of the old bytes
// of an earlier run.
Attempt move_aside(int fd, const Journal& journal, MovedJournal& moved) {
    struct stat status;
    if (fstat(fd, &status) != 0) return Attempt::cannot_create;
    moved.records = status.st_size / record_size_of(journal);
    moved.file = kept_identity(fd);
    moved.kind = journal.kind;
    std::string new_name;
    if (!rename_journal_aside(journal_name_of(journal), new_name, moved.unsynced))
        return errno == ENAMETOOLONG ? Attempt::no_number : Attempt::cannot_create;
    moved.name = new_name;
    return Attempt::name_moved;
}

// Takes the file open on fd as the journal once it is known to be ours and
// locked: an empty one as it is, one with records only after moving it aside.
Attempt lock_and_take(int fd, const struct stat& opened, const Journal& journal,
                      const JournalIdentity& target, MovedJournal& moved) {
    if (journal_owner(opened, target) != JournalOwner::ours) return Attempt::cannot_create;
    if (!lock_file(fd)) return name_still_ours(journal, fd) ? Attempt::in_use : Attempt::name_moved;
    if (!name_still_ours(journal, fd)) return Attempt::name_moved;
    struct stat status;
    if (fstat(fd, &status) != 0) return Attempt::cannot_create;
    if (status.st_size > 0) return move_aside(fd, journal, moved);
    return Attempt::ok;
}

Attempt try_create(Journal& journal, const JournalIdentity& target, MovedJournal& moved) {
    // O_NOFOLLOW: a symbolic link there is refused, never followed. No
    // O_TRUNC: an existing file is never emptied.
    RegularFile file = open_regular(journal_name_of(journal), O_RDWR | O_CREAT | O_NOFOLLOW);
    if (file.check != OpenCheck::ok) return Attempt::cannot_create;
    Attempt result = lock_and_take(file.fd, file.status, journal, target, moved);
    if (result != Attempt::ok) {
        close(file.fd);
        return result;
    }
    // Written before any record, it is on disk with the first one.
    keep_identity(file.fd, target);
    journal.stream = file.fd;
    note_journal_seen(journal);
    return Attempt::ok;
}

}  // namespace

JournalOwner journal_owner(const struct stat& journal, const JournalIdentity& target) {
    if (journal.st_uid != geteuid()) return JournalOwner::another_user;
    if (journal.st_nlink != 1) return JournalOwner::more_names;
    if (target.known && journal.st_dev == target.device && journal.st_ino == target.inode)
        return JournalOwner::the_file;
    return JournalOwner::ours;
}

JournalResult create_journal(Journal& journal, const JournalIdentity& target, MovedJournal& moved) {
    Attempt result = try_create(journal, target, moved);
    // A second try for a name that moved while we looked, a third for one
    // that an earlier run left and that was just moved aside.
    for (int tries = 1; tries < 3 && result == Attempt::name_moved; ++tries)
        result = try_create(journal, target, moved);
    switch (result) {
        case Attempt::ok: return JournalResult::ok;
        case Attempt::cannot_create: return JournalResult::cannot_create;
        case Attempt::no_number: return JournalResult::no_number;
        case Attempt::in_use:
        case Attempt::name_moved: break;
    }
    return JournalResult::in_use;
}

void delete_journal(Journal& journal) {
    if (journal.stream < 0) return;
    // Unlinked before the close lets go of the lock, so no other program can
    // take the lock on a name that is about to vanish.
    if (name_still_ours(journal, journal.stream)) unlink(journal_name_of(journal));
    close(journal.stream);
    journal.stream = -1;
    forget_journal_copy(journal);
}

JournalResult reset_journal(Journal& journal, const JournalIdentity& target, MovedJournal& moved) {
    delete_journal(journal);
    JournalResult result = create_journal(journal, target, moved);
    if (result == JournalResult::ok) journal.keep = false;
    return result;
}

void close_journal(Journal& journal) {
    close(journal.stream);
    journal.stream = -1;
    forget_journal_copy(journal);
}

void forget_journal_copy(Journal& journal) {
    JournalCopy& copy = journal.copy;
    copy.runs.clear();
    copy.runs.shrink_to_fit();
    close_spill(copy.old_values);
    copy.seen = {};
    copy.tail.clear();
}

bool sync_journal(const Journal& journal) {
    return sync_all(journal.stream);
}

bool rename_journal_aside(const char* name, std::string& new_name, int& unsynced) {
    if (!rename_aside(name, new_name)) return false;
    unsynced = sync_journal_name() ? 0 : errno;
    return true;
}

// An empty journal's name need not outlive a power cut, and syncing the
// directory can wait for every file written there lately: the first record
// pays for it, not the start-up.
bool sync_journal_name() {
    return sync_directory(".");
}
