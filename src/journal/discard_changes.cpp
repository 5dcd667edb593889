// discard_changes: plays the journal back into the target file, newest first.
#include <sys/stat.h>

#include <cerrno>

#include "files/file_io.h"
#include "journal/journal.h"

namespace {

bool read_record(int journal, off_t at, JournalRecord& record) {
    uint8_t bytes[journal_record_size];
    if (!read_all(journal, bytes, journal_record_size, at)) return false;
    record = decode_record(bytes);
    return true;
}

// Call it straight after the failed write, before anything else can change errno. A negative
// lowest_failed means no failure has been noted yet.
void note_failure(DiscardResult& result, int32_t offset) {
    result.error_number = errno;
    ++result.failed;
    if (result.lowest_failed < 0 || offset < result.lowest_failed) result.lowest_failed = offset;
}

}  // namespace

DiscardResult discard_changes(const OpenFiles& files) {
    DiscardResult result;
    struct stat journal, target;
    // The target's size is taken once: playback writes only below it, so the file never grows on
    // the way.
    if (fstat(files.journal_stream, &journal) != 0 || fstat(files.target_stream, &target) != 0) {
        result.error_number = errno;
        result.unreadable = true;
        return result;
    }
    result.partial_tail = journal.st_size % journal_record_size != 0;
    // Starts at the end of the last whole record: 12 bytes give 10, so records at 5 and 0 are read
    // and 2 bytes left out. Newest first matters when a byte changed twice: from 1 to 2 to 3 it
    // gets 2 back, then 1, its first value.
    for (off_t at = journal.st_size / journal_record_size * journal_record_size; at > 0;
         at -= journal_record_size) {
        JournalRecord record;
        if (!read_record(files.journal_stream, at - journal_record_size, record)) {
            result.error_number = errno;
            result.unreadable = true;
            break;
        }
        // A record past the end would grow the file; it cannot be one of ours.
        if (record.offset >= static_cast<uint64_t>(target.st_size)) {
            ++result.outside;
            if (result.lowest_outside < 0 || record.offset < result.lowest_outside)
                result.lowest_outside = record.offset;
            continue;
        }
        int32_t offset = static_cast<int32_t>(record.offset);
        // A failed write does not end the pass; older records are still played.
        if (write_all(files.target_stream, &record.previous_value, 1, offset))
            ++result.restored;
        else
            note_failure(result, offset);
    }
    // Reached after a break too, so that the bytes already restored are synced.
    if (!sync_file(files.target_stream)) {
        result.error_number = errno;
        result.unconfirmed = true;
    }
    return result;
}
