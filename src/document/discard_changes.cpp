// discard_changes: plays the journal back into the file, newest first.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "document/document.h"

namespace {

// A long run of edits is read back a block at a time, not a call per record.
constexpr int records_per_block = 1024;

// Reads the count records that end at end into bytes and returns count. If
// that read fails, reads them one by one, newest first, and returns how many
// of the newest came before the first that would not (errno then says why).
int read_newest_records(int journal, int record_size, off_t end, int count, uint8_t* bytes) {
    off_t start = end - off_t{count} * record_size;
    if (read_all(journal, bytes, count * record_size, start)) return count;
    for (int read = 0; read < count; ++read) {
        int index = count - 1 - read;
        if (!read_all(journal, bytes + index * record_size, record_size, start + off_t{index} * record_size))
            return read;
    }
    return count;
}

void note_failure(DiscardResult& result, int64_t offset) {
    result.error_number = errno;
    ++result.failed;
    if (result.lowest_failed < 0 || offset < result.lowest_failed) result.lowest_failed = offset;
}

void play_back_record(const Document& document, off_t target_size, const JournalRecord& record,
                      DiscardResult& result) {
    // A record past the end would grow the file; it cannot be one of ours.
    if (record.offset >= static_cast<uint64_t>(target_size)) {
        ++result.outside;
        // Past any offset a file can have, a record keeps the largest one.
        int64_t offset = static_cast<int64_t>(std::min<uint64_t>(record.offset, INT64_MAX));
        if (result.lowest_outside < 0 || offset < result.lowest_outside) result.lowest_outside = offset;
        return;
    }
    off_t offset = static_cast<off_t>(record.offset);
    if (write_all(document.descriptor, &record.previous_value, 1, offset))
        ++result.restored;
    else
        note_failure(result, offset);
}

void confirm(const Document& document, DiscardResult& result) {
    if (!sync_file(document.descriptor)) {
        result.error_number = errno;
        result.unconfirmed = true;
    }
}

}  // namespace

DiscardResult discard_changes(Document& document) {
    ++document.generation;
    const Journal& journal = document.journal;
    bool wide = journal.kind == JournalKind::wide;
    DiscardResult result;
    struct stat status, target;
    if (fstat(journal.stream, &status) != 0 || fstat(document.descriptor, &target) != 0) {
        result.error_number = errno;
        result.unreadable = true;
        return result;
    }
    int record_size = record_size_of(journal);
    result.partial_tail = status.st_size % record_size != 0;
    uint8_t block[records_per_block * most_record_size];
    for (off_t end = status.st_size / record_size * record_size; end > 0;) {
        int count = static_cast<int>(std::min<off_t>(records_per_block, end / record_size));
        int read = read_newest_records(journal.stream, record_size, end, count, block);
        int read_error = errno;
        for (int index = count - 1; index >= count - read; --index)
            play_back_record(document, target.st_size, decode_record(block + index * record_size, wide),
                             result);
        if (read < count) {
            result.error_number = read_error;
            result.unreadable = true;
            break;
        }
        end -= off_t{count} * record_size;
    }
    confirm(document, result);
    return result;
}

DiscardResult discard_from_copy(Document& document) {
    ++document.generation;
    const Journal& journal = document.journal;
    DiscardResult result;
    struct stat target;
    if (fstat(document.descriptor, &target) != 0) {
        result.error_number = errno;
        result.unreadable = true;
        return result;
    }
    const std::vector<uint8_t>& copy = journal.copy;
    size_t record_size = record_size_of(journal);
    for (size_t end = copy.size() / record_size * record_size; end > 0; end -= record_size)
        play_back_record(document, target.st_size,
                         decode_record(copy.data() + end - record_size, journal.kind == JournalKind::wide),
                         result);
    confirm(document, result);
    return result;
}
