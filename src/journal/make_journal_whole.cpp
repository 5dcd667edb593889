// make_journal_whole: pemrod.dat checked against the records this run wrote,
// and put back from them when something outside deleted, cut, replaced or
// overwrote it, before any byte of the file is written.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/file_io.h"
#include "files/regular_file.h"
#include "journal/journal.h"

namespace {

// Whether the journal holds exactly copy, compared a block at a time. A
// read that fails tells nothing of the bytes: the disk, not someone
// outside, is then at fault, and the playback will say so.
bool holds_exactly(int journal, const struct stat& status, const std::vector<uint8_t>& copy) {
    if (status.st_size != static_cast<off_t>(copy.size())) return false;
    uint8_t block[64 * 1024];
    for (size_t at = 0; at < copy.size(); at += sizeof block) {
        int32_t length = static_cast<int32_t>(std::min(sizeof block, copy.size() - at));
        if (!read_all(journal, block, length, static_cast<off_t>(at))) return true;
        if (std::memcmp(block, copy.data() + at, length) != 0) return false;
    }
    return true;
}

// Writes all of copy into journal, cut to its length, and waits for the disk.
bool write_copy(int journal, const std::vector<uint8_t>& copy) {
    if (!write_all(journal, copy.data(), static_cast<int32_t>(copy.size()), 0) ||
        !cut_file(journal, static_cast<off_t>(copy.size())) || !sync_file(journal))
        return false;
    return sync_journal_name();
}

bool fail(JournalMend& mend) {
    mend.whole = false;
    mend.error_number = errno;
    return false;
}

// A new pemrod.dat with the copy, taking the place of the open journal,
// which is closed only once the new one holds every record.
bool make_new_journal(Journal& journal, const JournalIdentity& target, JournalMend& mend) {
    if (mend.found == JournalFound::replaced) {
        // Another running Pemrod may have made its journal under the name
        // once ours was gone: that one must never be moved.
        if (locked_by_another(journal_name_of(journal))) {
            errno = EWOULDBLOCK;
            return fail(mend);
        }
        // The sync of the new journal's name below covers this one too.
        int unsynced;
        if (!rename_journal_aside(journal_name_of(journal), mend.moved_name, unsynced)) {
            mend.moved_name.clear();
            return fail(mend);
        }
    }
    Journal fresh;
    fresh.kind = journal.kind;
    MovedJournal moved;
    JournalResult created = create_journal(fresh, target, moved);
    if (mend.moved_name.empty()) mend.moved_name = moved.name;
    if (created != JournalResult::ok) {
        if (created == JournalResult::in_use) errno = EWOULDBLOCK;
        if (created == JournalResult::no_number) errno = ENAMETOOLONG;
        return fail(mend);
    }
    if (!write_copy(fresh.stream, journal.copy)) {
        fail(mend);
        delete_journal(fresh);
        return false;
    }
    close(journal.stream);
    journal.stream = fresh.stream;
    return true;
}

}  // namespace

JournalFound look_at_journal(const Journal& journal) {
    struct stat open_file, named;
    if (lstat(journal_name_of(journal), &named) != 0) return JournalFound::deleted;
    if (fstat(journal.stream, &open_file) != 0 || !same_file(open_file, named)) return JournalFound::replaced;
    return holds_exactly(journal.stream, open_file, journal.copy) ? JournalFound::intact
                                                                  : JournalFound::altered;
}

JournalMend mend_journal(Journal& journal, JournalFound found, const JournalIdentity& target) {
    JournalMend mend;
    if (journal.stream < 0) return mend;
    mend.records = static_cast<int64_t>(journal.copy.size() / record_size_of(journal));
    mend.found = found;
    switch (mend.found) {
        case JournalFound::intact: break;
        case JournalFound::altered:
            if (!write_copy(journal.stream, journal.copy)) fail(mend);
            break;
        case JournalFound::deleted:
        case JournalFound::replaced: make_new_journal(journal, target, mend); break;
    }
    return mend;
}
