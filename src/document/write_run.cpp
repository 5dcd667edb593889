// write_run: the one way bytes are written over a file. The undo records
// of each part are on disk before any of its bytes is written, so a crash
// at any point leaves a journal that puts the file back.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "document/document.h"

namespace {

// Records are synced a part at a time, so that a long run stops soon after
// it is asked to and costs a sync every few MiB.
constexpr int64_t part_bytes = 4 * 1024 * 1024;

// After a write of a part failed, perhaps part way: only when the file
// holds all its old bytes again may their records go.
bool put_back(Document& document, int64_t offset, int64_t count, int64_t first_record) {
    uint8_t old_bytes[run_block_bytes], now[run_block_bytes];
    bool written_back = false;
    for (int64_t at = 0; at < count; at += run_block_bytes) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(run_block_bytes, count - at));
        if (!read_old_values(document.journal, first_record + at, old_bytes, length)) return false;
        if (read_run(document, offset + at, now, length) && std::memcmp(now, old_bytes, length) == 0)
            continue;
        if (!write_all(document.descriptor, old_bytes, length, offset + at)) return false;
        written_back = true;
    }
    // Put back, they must be on disk before their records may go.
    if (written_back) {
        document.unsynced_bytes += count;
        if (!sync_bytes(document)) return false;
    }
    withdraw_records(document.journal, first_record);
    return true;
}

// The records of up to one part from done on, added to the journal and
// synced; recorded says how far they reach. A failure takes them back.
EditResult record_part(Document& document, int64_t offset, int64_t done, int64_t count, bool first,
                       const RunWatch& watch, int64_t& recorded) {
    Journal& journal = document.journal;
    int64_t part_start = journal_records(journal), end = std::min(count, done + part_bytes);
    uint8_t old_bytes[run_block_bytes];
    EditResult result = EditResult::written;
    for (recorded = done; recorded < end;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(run_block_bytes, end - recorded));
        // The file, not the page buffer, says what the bytes hold now.
        if (!read_run(document, offset + recorded, old_bytes, length)) {
            result = EditResult::read_failed;
            break;
        }
        if (!add_records(journal, offset + recorded, old_bytes, length)) {
            result = EditResult::journal_failed;
            break;
        }
        recorded += length;
        if (recorded < count && !watch.go_on(recorded, count)) {
            result = EditResult::stopped;
            break;
        }
    }
    if ((result == EditResult::written || result == EditResult::stopped) && !confirm_records(journal, first))
        result = EditResult::journal_failed;
    if (result != EditResult::written && result != EditResult::stopped) {
        int error_number = errno;
        withdraw_records(journal, part_start);
        errno = error_number;
        recorded = done;
    }
    return result;
}

// The bytes of a part whose records are on disk.
EditResult write_part(Document& document, int64_t offset, const RunBytes& source, int64_t from, int64_t to) {
    uint8_t bytes[run_block_bytes];
    for (int64_t at = from; at < to;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(run_block_bytes, to - at));
        if (!run_bytes_at(source, at, bytes, length)) return EditResult::read_failed;
        if (!write_all(document.descriptor, bytes, length, offset + at)) return EditResult::target_failed;
        at += length;
    }
    return EditResult::written;
}

}  // namespace

bool run_bytes_at(const RunBytes& source, int64_t at, uint8_t* bytes, int32_t length) {
    if (source.bytes) {
        std::memcpy(bytes, source.bytes + at, length);
        return true;
    }
    if (source.spill) return spill_read(*source.spill, source.spill_at + at, bytes, length);
    // One pattern's length by hand, then the bytes already there doubled.
    int32_t first = std::min(length, source.pattern_length);
    for (int32_t i = 0; i < first; ++i) bytes[i] = source.pattern[(at + i) % source.pattern_length];
    for (int32_t done = first; done < length;) {
        int32_t copied = std::min(done, length - done);
        std::memcpy(bytes + done, bytes, copied);
        done += copied;
    }
    return true;
}

RunOutcome write_run(Document& document, int64_t offset, const RunBytes& source, int64_t count,
                     const RunWatch& watch, FileSync sync) {
    Journal& journal = document.journal;
    if (journal.stream < 0) return {EditResult::no_journal, 0};
    RunOutcome checked = check_outcome(check_run(document, offset, count));
    if (checked.result != EditResult::written) return checked;
    // Changed from outside, the journal is made whole before the file is
    // touched; the user is told before any byte goes in.
    JournalMend mend = make_journal_whole(document);
    if (mend.found != JournalFound::intact) return {EditResult::journal_mended, 0, mend};
    RunOutcome outcome{EditResult::written, 0};
    // A run of one block that finds the disk full fails as cleanly by itself.
    outcome.needed = room_for_change(journal, count);
    if (count > run_block_bytes && !disk_has_room(outcome.needed, outcome.free)) {
        outcome.result = EditResult::no_room;
        return outcome;
    }
    bool first = journal_records(journal) == 0;
    ++document.generation;
    int64_t& done = outcome.written;
    while (done < count) {
        int64_t part_start = journal_records(journal), recorded;
        EditResult part = record_part(document, offset, done, count, first && done == 0, watch, recorded);
        if (part != EditResult::written && part != EditResult::stopped) {
            outcome = {part, errno, {}, done};
            break;
        }
        EditResult bytes = write_part(document, offset, source, done, recorded);
        if (bytes != EditResult::written) {
            outcome = {bytes, errno, {}, done};
            if (!put_back(document, offset + done, recorded - done, part_start)) {
                outcome.result = EditResult::target_mixed;
                done = recorded;
            }
            break;
        }
        done = recorded;
        if (part == EditResult::stopped) {
            outcome.result = EditResult::stopped;
            break;
        }
    }
    document.unsynced_bytes += done;
    // Only typed bytes written whole may wait for their sync.
    bool waits = sync == FileSync::later && outcome.result == EditResult::written;
    if (!waits && !sync_bytes(document)) return {EditResult::unconfirmed, errno, {}, done};
    return outcome;
}

bool sync_bytes(Document& document) {
    if (document.unsynced_bytes == 0) return true;
    if (!sync_file(document.descriptor)) return false;
    document.unsynced_bytes = 0;
    return true;
}
