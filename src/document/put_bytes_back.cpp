// put_bytes_back: a step undo's old bytes written back over the file, once
// it is known to be the file open and long enough, the bytes they replace
// kept for a redo first; the journal is the caller's to cut after.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "document/document.h"

namespace {

// The bytes the change wrote, kept for a redo before anything is put back.
PutBack keep_for_redo(const Document& document, int64_t offset, int64_t count, SpillFile& redo,
                      const RunWatch& watch) {
    uint8_t bytes[run_block_bytes];
    for (int64_t done = 0; done < count;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(run_block_bytes, count - done));
        if (!read_run(document, offset + done, bytes, length)) return PutBack::read_failed;
        if (!spill_append(redo, bytes, length)) return PutBack::not_kept;
        done += length;
        watch.go_on(done, 2 * count);
    }
    return PutBack::done;
}

// The old values of the journal's last count records, over the file.
bool write_old_bytes(Document& document, int64_t offset, int64_t count, const RunWatch& watch) {
    uint8_t bytes[run_block_bytes];
    int64_t first = journal_records(document.journal) - count;
    for (int64_t done = 0; done < count;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(run_block_bytes, count - done));
        if (!read_old_values(document.journal, first + done, bytes, length) ||
            !write_all(document.descriptor, bytes, length, offset + done))
            return false;
        done += length;
        watch.go_on(count + done, 2 * count);
    }
    // The sync covers the bytes typed before, which may still be owed too.
    document.unsynced_bytes += count;
    return sync_bytes(document);
}

}  // namespace

PutBack put_bytes_back(Document& document, int64_t offset, int64_t count, SpillFile& redo, bool kept,
                       const RunWatch& watch) {
    ++document.generation;
    PutBack result = kept ? PutBack::done : keep_for_redo(document, offset, count, redo, watch);
    if (result == PutBack::done && !write_old_bytes(document, offset, count, watch))
        result = PutBack::write_failed;
    return result;
}

PutBack put_runs_back(Document& document, const std::vector<JournalRun>& runs, SpillFile& redo, bool kept) {
    ++document.generation;
    uint8_t bytes[run_block_bytes];
    PutBack result = PutBack::done;
    for (const JournalRun& run : runs)
        for (int64_t done = 0; !kept && done < run.count && result == PutBack::done;
             done += run_block_bytes) {
            int32_t length = static_cast<int32_t>(std::min<int64_t>(run_block_bytes, run.count - done));
            if (!read_run(document, run.offset + done, bytes, length))
                result = PutBack::read_failed;
            else if (!spill_append(redo, bytes, length))
                result = PutBack::not_kept;
        }
    // Newest first, so that a byte changed twice ends as it was first.
    for (auto run = runs.rbegin(); run != runs.rend() && result == PutBack::done; ++run)
        for (int64_t done = 0; done < run->count && result == PutBack::done; done += run_block_bytes) {
            int32_t length = static_cast<int32_t>(std::min<int64_t>(run_block_bytes, run->count - done));
            if (!read_old_values(document.journal, run->first + done, bytes, length) ||
                !write_all(document.descriptor, bytes, length, run->offset + done))
                result = PutBack::write_failed;
        }
    if (result == PutBack::done && !sync_file(document.descriptor)) result = PutBack::write_failed;
    // The sync covers bytes typed before too: none is owed any more.
    if (result == PutBack::done) document.unsynced_bytes = 0;
    return result;
}
