// write_run: the one way bytes are written over a file. The undo records
// are on disk before any byte is written, so a crash at any point leaves a
// journal that puts the file back.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "document/document.h"

namespace {

RunOutcome failed(EditResult result) {
    return {result, errno};
}

// After a write that failed, perhaps part way: only when the file holds all
// the old bytes again may their records go.
bool put_back(Document& document, int64_t offset, const uint8_t* old_bytes, int32_t count, off_t record_at) {
    std::vector<uint8_t> now(count);
    bool unchanged =
        read_run(document, offset, now.data(), count) && std::memcmp(now.data(), old_bytes, count) == 0;
    // Put back, they must be on disk before their records may go.
    if (!unchanged &&
        !(write_all(document.descriptor, old_bytes, count, offset) && sync_file(document.descriptor)))
        return false;
    withdraw_record(document.journal, record_at);
    return true;
}

}  // namespace

RunOutcome write_run(Document& document, int64_t offset, const uint8_t* bytes, int64_t count) {
    if (document.journal.stream < 0) return {EditResult::no_journal, 0};
    struct stat target;
    if (fstat(document.descriptor, &target) != 0) return failed(EditResult::read_failed);
    if (!target_still_named(document)) return {EditResult::file_replaced, 0};
    if (offset + count > target.st_size) return {EditResult::file_shortened, 0};
    // Changed from outside, the journal is made whole before the file is
    // touched; the user is told before any byte goes in.
    JournalMend mend = make_journal_whole(document);
    if (mend.found != JournalFound::intact) return {EditResult::journal_mended, 0, mend};
    // The file, not the page buffer, says what the bytes hold now.
    // A typed byte, the run of one that comes most often, needs no allocation.
    uint8_t one_old_byte;
    std::vector<uint8_t> old_run(count > 1 ? count : 0);
    uint8_t* old_bytes = count > 1 ? old_run.data() : &one_old_byte;
    if (!read_run(document, offset, old_bytes, static_cast<int32_t>(count)))
        return failed(EditResult::read_failed);
    ++document.generation;
    off_t record_at;
    if (!append_run_records(document.journal, offset, old_bytes, count, record_at))
        return failed(EditResult::journal_failed);
    if (!write_all(document.descriptor, bytes, static_cast<int32_t>(count), offset)) {
        RunOutcome outcome = failed(EditResult::target_failed);
        if (!put_back(document, offset, old_bytes, static_cast<int32_t>(count), record_at))
            outcome.result = EditResult::target_mixed;
        return outcome;
    }
    if (!sync_file(document.descriptor)) return failed(EditResult::unconfirmed);
    return {EditResult::written, 0};
}
