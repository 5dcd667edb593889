// A journal kept by an earlier run, opened to be played back with --undo,
// and deleted once every record is back in its file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_io.h"
#include "files/regular_file.h"
#include "journal/journal.h"

namespace {

KeptJournal refuse(KeptJournalCheck check, RegularFile& journal) {
    refuse_file(journal, OpenCheck::cannot_open);
    return {check, -1, journal.error_number};
}

KeptJournalCheck check_of(OpenCheck check) {
    switch (check) {
        case OpenCheck::symbolic_link: return KeptJournalCheck::symbolic_link;
        case OpenCheck::not_regular: return KeptJournalCheck::not_regular;
        case OpenCheck::ok:
        case OpenCheck::cannot_open: break;
    }
    return KeptJournalCheck::cannot_open;
}

}  // namespace

KeptJournal open_kept_journal(const std::string& name, const JournalIdentity& target) {
    // O_NOFOLLOW: a link is refused, so no file but the one named is read
    // and later deleted.
    RegularFile journal = open_regular(name.c_str(), O_RDONLY | O_NOFOLLOW);
    if (journal.check != OpenCheck::ok) return {check_of(journal.check), -1, journal.error_number};
    switch (journal_owner(journal.status, target)) {
        case JournalOwner::another_user: return refuse(KeptJournalCheck::another_user, journal);
        case JournalOwner::more_names: return refuse(KeptJournalCheck::more_names, journal);
        case JournalOwner::the_file: return refuse(KeptJournalCheck::is_the_file, journal);
        case JournalOwner::ours: break;
    }
    if (!lock_file(journal.fd)) return refuse(KeptJournalCheck::in_use, journal);
    // A running Pemrod that quit deleted it while we waited: its records
    // may have been answered for already.
    if (!name_is_file(name.c_str(), journal.fd)) return refuse(KeptJournalCheck::moved, journal);
    return {KeptJournalCheck::ok, journal.fd, 0};
}

bool delete_kept_journal(const std::string& name, int fd) {
    if (!name_is_file(name.c_str(), fd)) {
        errno = ENOENT;
        return false;
    }
    return unlink(name.c_str()) == 0;
}
