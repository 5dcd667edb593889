// discard_changes: plays the journal back into the file, newest first,
// a run of neighbouring records at a time.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "document/document.h"

namespace {

// The journal is read a block at a time, not a call per record.
constexpr int records_per_block = 1024;
// The most bytes one write puts back.
constexpr int32_t longest_run = 1 << 20;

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

// Records in playback order, each naming the byte beside the one before it
// (all upward or all downward), are one run: no offset comes twice in it,
// so one write of its span leaves what writing them in turn would. Runs
// still go in playback order, so for an offset recorded twice the oldest
// value is the last written.
struct Playback {
    const Document& document;
    off_t target_size;
    DiscardResult& result;
    std::vector<uint8_t> values;  // the run's old values in playback order
    int64_t first = 0;            // the offset of its first record
    int step = 0;                 // +1 or -1 once it has two records
};

void note_failure(DiscardResult& result, int64_t offset) {
    result.error_number = errno;
    ++result.failed;
    if (result.lowest_failed < 0 || offset < result.lowest_failed) result.lowest_failed = offset;
}

void put_run_back(Playback& playback) {
    std::vector<uint8_t>& values = playback.values;
    int32_t count = static_cast<int32_t>(values.size());
    if (count == 0) return;
    int step = playback.step == 0 ? 1 : playback.step;
    int64_t low = step > 0 ? playback.first : playback.first - (count - 1);
    std::vector<uint8_t> span(values);
    if (step < 0) std::reverse(span.begin(), span.end());
    int fd = playback.document.descriptor;
    if (write_all(fd, span.data(), count, low)) {
        playback.result.restored += count;
    } else if (count == 1) {
        note_failure(playback.result, low);
    } else {
        // Byte by byte, so that only the bytes that cannot go back are told.
        for (int32_t i = 0; i < count; ++i) {
            int64_t offset = playback.first + int64_t{step} * i;
            if (write_all(fd, &values[i], 1, offset))
                ++playback.result.restored;
            else
                note_failure(playback.result, offset);
        }
    }
    values.clear();
    playback.step = 0;
}

void play_back_record(Playback& playback, const JournalRecord& record) {
    DiscardResult& result = playback.result;
    // A record past the end would grow the file; it cannot be one of ours.
    if (record.offset >= static_cast<uint64_t>(playback.target_size)) {
        ++result.outside;
        // Past any offset a file can have, a record keeps the largest one.
        int64_t offset = static_cast<int64_t>(std::min<uint64_t>(record.offset, INT64_MAX));
        if (result.lowest_outside < 0 || offset < result.lowest_outside) result.lowest_outside = offset;
        return;
    }
    auto offset = static_cast<int64_t>(record.offset);
    std::vector<uint8_t>& values = playback.values;
    int64_t count = static_cast<int64_t>(values.size());
    bool joins = false;
    if (count == 1)
        joins = offset == playback.first + 1 || offset == playback.first - 1;
    else if (count > 1)
        joins = offset == playback.first + playback.step * count;
    if (joins && count < longest_run) {
        if (count == 1) playback.step = offset > playback.first ? 1 : -1;
    } else {
        put_run_back(playback);
        playback.first = offset;
    }
    values.push_back(record.previous_value);
}

// The sync covers the bytes typed before the playback too.
void confirm(Document& document, DiscardResult& result) {
    document.unsynced_bytes += 1;
    if (!sync_bytes(document)) {
        result.error_number = errno;
        result.unconfirmed = true;
    }
}

void tell_progress(const PlaybackWatch* watch, int64_t done, int64_t total) {
    if (watch) watch->progress(watch->context, done, total);
}

}  // namespace

DiscardResult discard_changes(Document& document, const PlaybackWatch* watch) {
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
    Playback playback{document, target.st_size, result, {}, 0, 0};
    std::vector<uint8_t> block(size_t{records_per_block} * record_size);
    int64_t total = status.st_size / record_size;
    for (off_t end = total * record_size; end > 0;) {
        int count = static_cast<int>(std::min<off_t>(records_per_block, end / record_size));
        int read = read_newest_records(journal.stream, record_size, end, count, block.data());
        int read_error = errno;
        for (int index = count - 1; index >= count - read; --index)
            play_back_record(playback, decode_record(block.data() + index * record_size, wide));
        if (read < count) {
            result.error_number = read_error;
            result.unreadable = true;
            break;
        }
        end -= off_t{count} * record_size;
        tell_progress(watch, total - end / record_size, total);
    }
    put_run_back(playback);
    confirm(document, result);
    return result;
}

// From the run's copy: its runs newest first, each record of one newest
// first, its old values read a block at a time.
DiscardResult discard_from_copy(Document& document, const PlaybackWatch* watch) {
    ++document.generation;
    const Journal& journal = document.journal;
    DiscardResult result;
    struct stat target;
    if (fstat(document.descriptor, &target) != 0) {
        result.error_number = errno;
        result.unreadable = true;
        return result;
    }
    const std::vector<JournalRun>& runs = journal.copy.runs;
    Playback playback{document, target.st_size, result, {}, 0, 0};
    int64_t total = journal_records(journal), done = 0;
    uint8_t block[16 * 1024];
    for (auto run = runs.rbegin(); run != runs.rend() && !result.unreadable; ++run) {
        for (int64_t end = run->count; end > 0;) {
            int32_t length = static_cast<int32_t>(std::min<int64_t>(sizeof block, end));
            int64_t start = end - length;
            if (!read_old_values(journal, run->first + start, block, length)) {
                result.error_number = errno;
                result.unreadable = true;
                break;
            }
            for (int32_t i = length - 1; i >= 0; --i) {
                play_back_record(playback, {static_cast<uint64_t>(run->offset + start + i), block[i]});
                if (++done % records_per_block == 0) tell_progress(watch, done, total);
            }
            end = start;
        }
    }
    put_run_back(playback);
    confirm(document, result);
    return result;
}
