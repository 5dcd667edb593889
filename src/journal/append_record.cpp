// append_record: records onto the journal, on disk before the bytes they
// undo are written, and taken back again if that write fails.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/file_io.h"
#include "journal/journal.h"

namespace {

// Past every whole record this run gave the journal, kept in the copy too.
bool add_block(OpenFiles& files, int64_t offset, const uint8_t* old_bytes, int32_t count) {
    int record_size = record_size_of(files);
    JournalCopy& copy = files.journal_copy;
    constexpr int32_t records_per_block = 4096;
    uint8_t block[records_per_block * most_record_size];
    off_t end = static_cast<off_t>(copy.records()) * record_size;
    for (int32_t i = 0; i < count; ++i)
        encode_record({static_cast<uint64_t>(offset + i), old_bytes[i]}, block + i * record_size,
                      files.wide_journal);
    if (!write_all(files.journal_stream, block, count * record_size, end) ||
        !spill_append(copy.old_values, old_bytes, count))
        return false;
    // The tail takes the block's last records after its own.
    size_t block_bytes = static_cast<size_t>(count) * record_size;
    size_t tail_limit = static_cast<size_t>(tail_records_of(files)) * record_size;
    std::vector<uint8_t>& tail = copy.tail;
    if (block_bytes >= tail_limit) {
        tail.assign(block + block_bytes - tail_limit, block + block_bytes);
    } else {
        tail.insert(tail.end(), block, block + block_bytes);
        if (tail.size() > tail_limit) tail.erase(tail.begin(), tail.end() - tail_limit);
    }
    std::vector<JournalRun>& runs = copy.runs;
    if (!runs.empty() && runs.back().offset + runs.back().count == offset)
        runs.back().count += count;
    else
        runs.push_back({offset, count, static_cast<int64_t>(end / record_size)});
    return true;
}

}  // namespace

bool add_records(OpenFiles& files, int64_t offset, const uint8_t* old_bytes, int32_t count) {
    int64_t before = journal_records(files);
    for (int32_t done = 0; done < count;) {
        int32_t length = std::min(count - done, 4096);
        if (!add_block(files, offset + done, old_bytes + done, length)) {
            int error_number = errno;
            withdraw_records(files, before);
            errno = error_number;
            return false;
        }
        done += length;
    }
    return true;
}

bool confirm_records(OpenFiles& files, bool first) {
    // Without its name on disk the first record could vanish with a power
    // cut while the byte it undoes stays changed; a whole sync takes the
    // file's identity along with it.
    bool synced = first ? sync_journal(files) && sync_journal_name() : sync_file(files.journal_stream);
    note_journal_seen(files);
    return synced;
}

void withdraw_records(OpenFiles& files, int64_t records) {
    JournalCopy& copy = files.journal_copy;
    if (records > copy.records()) records = copy.records();
    int cut = ftruncate(files.journal_stream, static_cast<off_t>(records) * record_size_of(files));
    (void)cut;  // a record left over undoes a byte that was never changed
    std::vector<JournalRun>& runs = copy.runs;
    while (!runs.empty() && runs.back().first >= records) runs.pop_back();
    if (!runs.empty() && runs.back().first + runs.back().count > records)
        runs.back().count = records - runs.back().first;
    spill_cut(copy.old_values, records);
    int32_t kept = static_cast<int32_t>(std::min<int64_t>(records, tail_records_of(files)));
    copy.tail.resize(static_cast<size_t>(kept) * record_size_of(files));
    if (!copy_records(files, records - kept, kept, copy.tail.data())) copy.tail.clear();
    note_journal_seen(files);
}

void withdraw_record(OpenFiles& files, off_t at) {
    withdraw_records(files, static_cast<int64_t>(at / record_size_of(files)));
}

bool append_record(OpenFiles& files, const JournalRecord& record, off_t& at) {
    return append_run_records(files, record.offset, &record.previous_value, 1, at);
}

bool append_run_records(OpenFiles& files, int64_t offset, const uint8_t* old_bytes, int64_t count,
                        off_t& at) {
    int64_t before = journal_records(files);
    at = static_cast<off_t>(before) * record_size_of(files);
    for (int64_t done = 0; done < count;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(count - done, 1 << 20));
        if (!add_records(files, offset + done, old_bytes + done, length)) {
            int error_number = errno;
            withdraw_records(files, before);
            errno = error_number;
            return false;
        }
        done += length;
    }
    if (confirm_records(files, before == 0)) return true;
    int error_number = errno;
    withdraw_records(files, before);
    errno = error_number;
    return false;
}

bool journal_has_record(const OpenFiles& files) {
    struct stat status;
    return files.journal_stream >= 0 && fstat(files.journal_stream, &status) == 0 &&
           status.st_size >= record_size_of(files);
}
