// append_record: records onto the journal, on disk before the bytes they
// undo are written, and taken back again if that write fails.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/file_io.h"
#include "journal/journal.h"

namespace {

// The tail takes the last bytes of records just written after its own.
void keep_tail(std::vector<uint8_t>& tail, const uint8_t* records, size_t length, size_t limit) {
    if (length >= limit) {
        tail.assign(records + length - limit, records + length);
        return;
    }
    tail.insert(tail.end(), records, records + length);
    if (tail.size() > limit) tail.erase(tail.begin(), tail.end() - static_cast<std::ptrdiff_t>(limit));
}

}  // namespace

bool add_records(Journal& journal, int64_t offset, const uint8_t* old_bytes, int32_t count) {
    JournalCopy& copy = journal.copy;
    int record_size = record_size_of(journal);
    int64_t before = journal_records(journal);
    size_t tail_limit = static_cast<size_t>(tail_records_of(journal)) * record_size;
    constexpr int32_t records_per_block = 8192;
    uint8_t block[records_per_block * most_record_size];
    bool kept = true;
    for (int32_t done = 0; kept && done < count; done += records_per_block) {
        int32_t length = std::min(count - done, records_per_block);
        encode_run(static_cast<uint64_t>(offset + done), old_bytes + done, length, block,
                   journal.kind == JournalKind::wide);
        kept = write_all(journal.stream, block, length * record_size,
                         static_cast<off_t>(before + done) * record_size);
        if (kept) keep_tail(copy.tail, block, static_cast<size_t>(length) * record_size, tail_limit);
    }
    // Past every whole record this run gave the journal, kept in the copy too.
    if (!kept || !spill_append(copy.old_values, old_bytes, count)) {
        int error_number = errno;
        withdraw_records(journal, before);
        errno = error_number;
        return false;
    }
    std::vector<JournalRun>& runs = copy.runs;
    if (!runs.empty() && runs.back().offset + runs.back().count == offset)
        runs.back().count += count;
    else
        runs.push_back({offset, count, before});
    return true;
}

bool confirm_records(Journal& journal, bool first) {
    // Without its name on disk the first record could vanish with a power
    // cut while the byte it undoes stays changed; a whole sync takes the
    // file's identity along with it.
    bool synced = first ? sync_journal(journal) && sync_journal_name() : sync_file(journal.stream);
    note_journal_seen(journal);
    return synced;
}

void withdraw_records(Journal& journal, int64_t records) {
    JournalCopy& copy = journal.copy;
    if (records > copy.records()) records = copy.records();
    // A record left over undoes a byte that was never changed.
    cut_file(journal.stream, static_cast<off_t>(records) * record_size_of(journal));
    std::vector<JournalRun>& runs = copy.runs;
    while (!runs.empty() && runs.back().first >= records) runs.pop_back();
    if (!runs.empty() && runs.back().first + runs.back().count > records)
        runs.back().count = records - runs.back().first;
    spill_cut(copy.old_values, records);
    int32_t kept = static_cast<int32_t>(std::min<int64_t>(records, tail_records_of(journal)));
    copy.tail.resize(static_cast<size_t>(kept) * record_size_of(journal));
    if (!copy_records(journal, records - kept, kept, copy.tail.data())) copy.tail.clear();
    note_journal_seen(journal);
}

void withdraw_record(Journal& journal, off_t at) {
    withdraw_records(journal, static_cast<int64_t>(at / record_size_of(journal)));
}

bool append_record(Journal& journal, const JournalRecord& record, off_t& at) {
    return append_run_records(journal, record.offset, &record.previous_value, 1, at);
}

bool append_run_records(Journal& journal, int64_t offset, const uint8_t* old_bytes, int64_t count,
                        off_t& at) {
    int64_t before = journal_records(journal);
    at = static_cast<off_t>(before) * record_size_of(journal);
    for (int64_t done = 0; done < count;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(count - done, 1 << 20));
        if (!add_records(journal, offset + done, old_bytes + done, length)) {
            int error_number = errno;
            withdraw_records(journal, before);
            errno = error_number;
            return false;
        }
        done += length;
    }
    if (confirm_records(journal, before == 0)) return true;
    int error_number = errno;
    withdraw_records(journal, before);
    errno = error_number;
    return false;
}

bool journal_has_record(const Journal& journal) {
    struct stat status;
    return journal.stream >= 0 && fstat(journal.stream, &status) == 0 &&
           status.st_size >= record_size_of(journal);
}
