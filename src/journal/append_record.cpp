// append_record: records onto the journal, on disk before the bytes they
// undo are written, and taken back again if that write fails.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/file_io.h"
#include "journal/journal.h"

namespace {

// The end of the last whole record: a piece of a record left by a crash or
// by another program is cut off, or every later record would be misread.
bool journal_end(int journal, int record_size, off_t& end) {
    struct stat status;
    if (fstat(journal, &status) != 0) return false;
    end = status.st_size / record_size * record_size;
    return end == status.st_size || cut_file(journal, end);
}

}  // namespace

void withdraw_record(Journal& journal, off_t at) {
    cut_file(journal.stream, at);
    if (at < static_cast<off_t>(journal.copy.size())) journal.copy.resize(at);
}

bool append_record(Journal& journal, const JournalRecord& record, off_t& at) {
    return append_run_records(journal, record.offset, &record.previous_value, 1, at);
}

// The records are encoded once, onto the end of the copy, and written from
// there: the copy holds what the disk holds, or is cut back with it.
bool append_run_records(Journal& journal, int64_t offset, const uint8_t* old_bytes, int64_t count,
                        off_t& at) {
    int record_size = record_size_of(journal);
    if (!journal_end(journal.stream, record_size, at)) return false;
    std::vector<uint8_t>& copy = journal.copy;
    size_t kept = copy.size();
    copy.resize(kept + count * record_size);
    uint8_t* records = copy.data() + kept;
    for (int64_t i = 0; i < count; ++i)
        encode_record({static_cast<uint64_t>(offset + i), old_bytes[i]}, records + i * record_size,
                      journal.kind == JournalKind::wide);
    // Written a block at a time (a run's records can pass what one write
    // takes), synced once: a long run costs one wait for the disk.
    constexpr int64_t block_size = int64_t{1} << 30;
    int64_t length = count * record_size;
    bool written = true;
    for (int64_t done = 0; written && done < length; done += block_size)
        written = write_all(journal.stream, records + done,
                            static_cast<int32_t>(std::min(block_size, length - done)), at + done);
    // Without its name on disk the first record could vanish with a power
    // cut while the byte it undoes stays changed; a whole sync takes the
    // file's identity along with it.
    bool first = at == 0;
    if (written && (first ? sync_journal(journal) && sync_journal_name() : sync_file(journal.stream)))
        return true;
    int error_number = errno;
    copy.resize(kept);
    withdraw_record(journal, at);
    errno = error_number;
    return false;
}

bool journal_has_record(const Journal& journal) {
    struct stat status;
    return journal.stream >= 0 && fstat(journal.stream, &status) == 0 &&
           status.st_size >= record_size_of(journal);
}
