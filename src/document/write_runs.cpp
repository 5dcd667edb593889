// write_runs: a change of many short runs, such as a replace of every
// match, written with one sync of their records and one of the file for a
// whole batch; the records are on disk before any of their bytes.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "document/document.h"

namespace {

RunOutcome failed(EditResult result) {
    return {result, errno};
}

EditResult record_runs(Document& document, const std::vector<FileRun>& runs) {
    Journal& journal = document.journal;
    int64_t before = journal_records(journal);
    uint8_t old_bytes[run_block_bytes];
    EditResult result = EditResult::written;
    for (const FileRun& run : runs) {
        int32_t length = static_cast<int32_t>(run.count);
        // The file, not the page buffer, says what the bytes hold now.
        if (!read_run(document, run.offset, old_bytes, length)) {
            result = EditResult::read_failed;
            break;
        }
        if (!add_records(journal, run.offset, old_bytes, length)) {
            result = EditResult::journal_failed;
            break;
        }
    }
    if (result == EditResult::written && !confirm_records(journal, before == 0))
        result = EditResult::journal_failed;
    if (result != EditResult::written) {
        int error_number = errno;
        withdraw_records(journal, before);
        errno = error_number;
    }
    return result;
}

// After a write failed: the old bytes of the runs from the batch's first
// record on go back, and only then their records.
bool put_back(Document& document, const std::vector<FileRun>& runs, int64_t first_record) {
    uint8_t old_bytes[run_block_bytes];
    int64_t record = first_record;
    for (const FileRun& run : runs) {
        int32_t length = static_cast<int32_t>(run.count);
        if (!read_old_values(document.journal, record, old_bytes, length) ||
            !write_all(document.descriptor, old_bytes, length, run.offset))
            return false;
        record += length;
    }
    if (!sync_file(document.descriptor)) return false;
    withdraw_records(document.journal, first_record);
    return true;
}

}  // namespace

RunOutcome write_runs(Document& document, const std::vector<FileRun>& runs, const RunBytes& source) {
    Journal& journal = document.journal;
    if (journal.stream < 0) return {EditResult::no_journal, 0};
    if (runs.empty()) return {EditResult::written, 0};
    RunOutcome checked = check_outcome(check_run(document, runs.back().offset, runs.back().count));
    if (checked.result != EditResult::written) return checked;
    JournalMend mend = make_journal_whole(document);
    if (mend.found != JournalFound::intact) return {EditResult::journal_mended, 0, mend};
    int64_t first_record = journal_records(journal);
    ++document.generation;
    EditResult recorded = record_runs(document, runs);
    if (recorded != EditResult::written) return failed(recorded);
    RunOutcome outcome{EditResult::written, 0};
    uint8_t bytes[run_block_bytes];
    int64_t at = 0;
    for (const FileRun& run : runs) {
        int32_t length = static_cast<int32_t>(run.count);
        bool written = run_bytes_at(source, at, bytes, length) &&
                       write_all(document.descriptor, bytes, length, run.offset);
        if (!written) {
            outcome = failed(EditResult::target_failed);
            if (!put_back(document, runs, first_record)) {
                outcome.result = EditResult::target_mixed;
                outcome.written = at;
            }
            return outcome;
        }
        at += length;
    }
    if (!sync_file(document.descriptor)) return {EditResult::unconfirmed, errno, {}, at};
    // The sync covers bytes typed before too: none is owed any more.
    document.unsynced_bytes = 0;
    outcome.written = at;
    return outcome;
}
