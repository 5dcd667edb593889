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

// Whether the journal holds the records from first on, count of them, as
// the copy does. A read that fails tells nothing of the bytes: the disk,
// not someone outside, is then at fault, and the playback will say so.
bool holds_records(const OpenFiles& files, int64_t first, int64_t count) {
    int record_size = record_size_of(files);
    uint8_t wanted[records_per_block * most_record_size], found[records_per_block * most_record_size];
    for (int64_t done = 0; done < count;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(records_per_block, count - done));
        int32_t bytes = length * record_size;
        off_t at = static_cast<off_t>(first + done) * record_size;
        if (!read_all(files.journal_stream, found, bytes, at)) return true;
        if (!copy_records(files, first + done, length, wanted)) return true;
        if (std::memcmp(found, wanted, bytes) != 0) return false;
        done += length;
    }
    return true;
}

// The records within the last KiB, looked at on every check: enough to see
// a write near the end, and as cheap for a journal of a few records as for
// one of millions. A tail that could not be kept is read from the copy.
bool ends_as_written(const OpenFiles& files, const struct stat& status) {
    const std::vector<uint8_t>& tail = files.journal_copy.tail;
    int64_t records = journal_records(files);
    int64_t last = std::min<int64_t>(records, tail_records_of(files));
    size_t bytes = static_cast<size_t>(last) * record_size_of(files);
    if (tail.size() != bytes) return holds_records(files, records - last, last);
    uint8_t found[journal_tail_bytes];
    if (!read_all(files.journal_stream, found, static_cast<int32_t>(bytes),
                  status.st_size - static_cast<off_t>(bytes)))
        return true;
    return std::memcmp(found, tail.data(), bytes) == 0;
}

bool holds_exactly(const OpenFiles& files, const struct stat& status) {
    int64_t records = journal_records(files);
    int record_size = record_size_of(files);
    if (status.st_size != static_cast<off_t>(records) * record_size) return false;
    if (as_last_seen(files.journal_copy.seen, status)) return ends_as_written(files, status);
    return holds_records(files, 0, records);
}

JournalFound look_at_journal(OpenFiles& files) {
    struct stat open_file, named;
    if (lstat(journal_name_of(files), &named) != 0) return JournalFound::deleted;
    if (fstat(files.journal_stream, &open_file) != 0 || !same_file(open_file, named))
        return JournalFound::replaced;
    if (!holds_exactly(files, open_file)) return JournalFound::altered;
    // Only its times or its metadata changed: the next look is a short one again.
    if (!as_last_seen(files.journal_copy.seen, open_file)) note_journal_seen(files);
    return JournalFound::intact;
}

// Writes every record of the copy into journal, cut to their length, and
// waits for the disk.
bool write_copy(const OpenFiles& files, int journal) {
    int record_size = record_size_of(files);
    int64_t records = journal_records(files);
    uint8_t block[records_per_block * most_record_size];
    for (int64_t done = 0; done < records;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(records_per_block, records - done));
        if (!copy_records(files, done, length, block) ||
            !write_all(journal, block, length * record_size, static_cast<off_t>(done) * record_size))
            return false;
        done += length;
    }
    if (ftruncate(journal, static_cast<off_t>(records) * record_size) != 0 || !sync_file(journal))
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
bool make_new_journal(OpenFiles& files, JournalMend& mend) {
    if (mend.found == JournalFound::replaced) {
        // Another running Pemrod may have made its journal under the name
        // once ours was gone: that one must never be moved.
        if (locked_by_another(journal_name_of(files))) {
            errno = EWOULDBLOCK;
            return fail(mend);
        }
        // The sync of the new journal's name below covers this one too.
        int unsynced;
        if (!rename_journal_aside(journal_name_of(files), mend.moved_name, unsynced)) {
            mend.moved_name.clear();
            return fail(mend);
        }
    }
    OpenFiles fresh;
    fresh.target_stream = files.target_stream;
    fresh.accepted_path = files.accepted_path;
    fresh.wide_journal = files.wide_journal;
    MovedJournal moved;
    JournalResult created = create_journal(fresh, moved);
    if (mend.moved_name.empty()) mend.moved_name = moved.name;
    if (created != JournalResult::ok) {
        if (created == JournalResult::in_use) errno = EWOULDBLOCK;
        if (created == JournalResult::no_number) errno = ENAMETOOLONG;
        return fail(mend);
    }
    if (!write_copy(files, fresh.journal_stream)) {
        fail(mend);
        delete_journal(fresh);
        return false;
    }
    close(files.journal_stream);
    files.journal_stream = fresh.journal_stream;
    return true;
}

}  // namespace

void note_journal_seen(OpenFiles& files) {
    JournalSeen& seen = files.journal_copy.seen;
    struct stat status;
    seen.known = files.journal_stream >= 0 && fstat(files.journal_stream, &status) == 0;
    if (!seen.known) return;
    seen.device = status.st_dev;
    seen.inode = status.st_ino;
    seen.size = status.st_size;
    seen.changed = status.st_ctim;
    seen.modified = status.st_mtim;
}

JournalMend make_journal_whole(OpenFiles& files) {
    JournalMend mend;
    if (files.journal_stream < 0) return mend;
    mend.records = journal_records(files);
    mend.found = look_at_journal(files);
    switch (mend.found) {
        case JournalFound::intact: break;
        case JournalFound::altered:
            if (!write_copy(files, files.journal_stream)) fail(mend);
            break;
        case JournalFound::deleted:
        case JournalFound::replaced: make_new_journal(files, mend); break;
    }
    if (mend.found != JournalFound::intact) note_journal_seen(files);
    return mend;
}
