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

void withdraw_record(OpenFiles& files, off_t at) {
    cut_file(files.journal_stream, at);
    if (at < static_cast<off_t>(files.journal_copy.size())) files.journal_copy.resize(at);
}

bool append_record(OpenFiles& files, const JournalRecord& record, off_t& at) {
    return append_run_records(files, record.offset, &record.previous_value, 1, at);
}

bool append_run_records(OpenFiles& files, int64_t offset, const uint8_t* old_bytes, int64_t count,
                        off_t& at) {
    int record_size = record_size_of(files);
    if (!journal_end(files.journal_stream, record_size, at)) return false;
    // Written a block at a time, synced once: a long run costs one wait for the disk.
    constexpr int64_t records_per_block = 4096;
    uint8_t block[records_per_block * most_record_size];
    bool written = true;
    for (int64_t done = 0; written && done < count; done += records_per_block) {
        int64_t length = std::min(records_per_block, count - done);
        for (int64_t i = 0; i < length; ++i)
            encode_record({static_cast<uint64_t>(offset + done + i), old_bytes[done + i]},
                          block + i * record_size, files.wide_journal);
        written = write_all(files.journal_stream, block, static_cast<int32_t>(length * record_size),
                            at + done * record_size);
    }
    // Without its name on disk the first record could vanish with a power
    // cut while the byte it undoes stays changed; a whole sync takes the
    // file's identity along with it.
    bool first = at == 0;
    if (written && (first ? sync_journal(files) && sync_journal_name() : sync_file(files.journal_stream))) {
        std::vector<uint8_t>& copy = files.journal_copy;
        size_t kept = copy.size();
        copy.resize(kept + count * record_size);
        for (int64_t i = 0; i < count; ++i)
            encode_record({static_cast<uint64_t>(offset + i), old_bytes[i]},
                          copy.data() + kept + i * record_size, files.wide_journal);
        return true;
    }
    int error_number = errno;
    withdraw_record(files, at);
    errno = error_number;
    return false;
}

bool journal_has_record(const OpenFiles& files) {
    struct stat status;
    return files.journal_stream >= 0 && fstat(files.journal_stream, &status) == 0 &&
           status.st_size >= record_size_of(files);
}
