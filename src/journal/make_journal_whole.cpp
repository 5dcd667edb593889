// make_journal_whole: pemrod.dat checked against the records this run wrote,
// and put back from them when something outside deleted, cut, replaced or
// overwrote it, before any byte of the file is written. The check costs the
// same however long the journal: its inode, size and change time as the
// run's last write left them, and its last KiB; only a difference there
// has the whole journal read.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/file_io.h"
#include "files/regular_file.h"
#include "journal/journal.h"

namespace {

// Records a block of the check and of the mend take at a time.
constexpr int32_t records_per_block = 4096;

bool same_time(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool as_last_seen(const JournalSeen& seen, const struct stat& status) {
    return seen.known && seen.device == status.st_dev && seen.inode == status.st_ino &&
           seen.size == status.st_size && same_time(seen.changed, status.st_ctim) &&
           same_time(seen.modified, status.st_mtim);
}

// Tells the journal's watch, if any, how far pass has got, in records.
void tell_step(const Journal& journal, JournalPass pass, int64_t done, int64_t total) {
    const JournalPassWatch* watch = journal.watch;
    if (watch)
        watch->step(watch->context, pass, done * record_size_of(journal), total * record_size_of(journal));
}

// Tells the watch the pass is over, on the way out of the pass.
struct PassOver {
    const Journal& journal;
    ~PassOver() {
        if (journal.watch) journal.watch->over(journal.watch->context);
    }
};

// Whether the journal holds the records from first on, count of them, as
// the copy does. A read that fails tells nothing of the bytes: the disk,
// not someone outside, is then at fault, and the playback will say so.
bool holds_records(const Journal& journal, int64_t first, int64_t count) {
    int record_size = record_size_of(journal);
    uint8_t wanted[records_per_block * most_record_size], found[records_per_block * most_record_size];
    PassOver over{journal};
    for (int64_t done = 0; done < count;) {
        tell_step(journal, JournalPass::checking, done, count);
        int32_t length = static_cast<int32_t>(std::min<int64_t>(records_per_block, count - done));
        int32_t bytes = length * record_size;
        off_t at = static_cast<off_t>(first + done) * record_size;
        if (!read_all(journal.stream, found, bytes, at)) return true;
        if (!copy_records(journal, first + done, length, wanted)) return true;
        if (std::memcmp(found, wanted, bytes) != 0) return false;
        done += length;
    }
    return true;
}

// The records within the last KiB, looked at on every check: enough to see
// a write near the end, and as cheap for a journal of a few records as for
// one of millions. A tail that could not be kept is read from the copy.
bool ends_as_written(const Journal& journal, const struct stat& status) {
    const std::vector<uint8_t>& tail = journal.copy.tail;
    int64_t records = journal_records(journal);
    int64_t last = std::min<int64_t>(records, tail_records_of(journal));
    size_t bytes = static_cast<size_t>(last) * record_size_of(journal);
    if (tail.size() != bytes) return holds_records(journal, records - last, last);
    if (bytes == 0) return true;
    uint8_t found[journal_tail_bytes];
    if (!read_all(journal.stream, found, static_cast<int32_t>(bytes),
                  status.st_size - static_cast<off_t>(bytes)))
        return true;
    return std::memcmp(found, tail.data(), bytes) == 0;
}

bool holds_exactly(const Journal& journal, const struct stat& status) {
    int64_t records = journal_records(journal);
    int record_size = record_size_of(journal);
    if (status.st_size != static_cast<off_t>(records) * record_size) return false;
    if (as_last_seen(journal.copy.seen, status)) return ends_as_written(journal, status);
    return holds_records(journal, 0, records);
}

// Writes every record of the copy into the file open on fd, cut to their
// length, and waits for the disk.
bool write_copy(const Journal& journal, int fd) {
    int record_size = record_size_of(journal);
    int64_t records = journal_records(journal);
    uint8_t block[records_per_block * most_record_size];
    PassOver over{journal};
    for (int64_t done = 0; done < records;) {
        tell_step(journal, JournalPass::mending, done, records);
        int32_t length = static_cast<int32_t>(std::min<int64_t>(records_per_block, records - done));
        if (!copy_records(journal, done, length, block) ||
            !write_all(fd, block, length * record_size, static_cast<off_t>(done) * record_size))
            return false;
        done += length;
    }
    if (!cut_file(fd, static_cast<off_t>(records) * record_size) || !sync_file(fd)) return false;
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
    if (!write_copy(journal, fresh.stream)) {
        fail(mend);
        delete_journal(fresh);
        return false;
    }
    close(journal.stream);
    journal.stream = fresh.stream;
    return true;
}

}  // namespace

JournalFound look_at_journal(Journal& journal) {
    struct stat open_file, named;
    if (lstat(journal_name_of(journal), &named) != 0) return JournalFound::deleted;
    if (fstat(journal.stream, &open_file) != 0 || !same_file(open_file, named)) return JournalFound::replaced;
    if (!holds_exactly(journal, open_file)) return JournalFound::altered;
    // Only its times or its metadata changed: the next look is a short one again.
    if (!as_last_seen(journal.copy.seen, open_file)) note_journal_seen(journal);
    return JournalFound::intact;
}

void note_journal_seen(Journal& journal) {
    JournalSeen& seen = journal.copy.seen;
    struct stat status;
    seen.known = journal.stream >= 0 && fstat(journal.stream, &status) == 0;
    if (!seen.known) return;
    seen.device = status.st_dev;
    seen.inode = status.st_ino;
    seen.size = status.st_size;
    seen.changed = status.st_ctim;
    seen.modified = status.st_mtim;
}

JournalMend mend_journal(Journal& journal, JournalFound found, const JournalIdentity& target) {
    JournalMend mend;
    if (journal.stream < 0) return mend;
    mend.records = journal_records(journal);
    mend.found = found;
    switch (mend.found) {
        case JournalFound::intact: break;
        case JournalFound::altered:
            if (!write_copy(journal, journal.stream)) fail(mend);
            break;
        case JournalFound::deleted:
        case JournalFound::replaced: make_new_journal(journal, target, mend); break;
    }
    if (mend.found != JournalFound::intact) note_journal_seen(journal);
    return mend;
}
