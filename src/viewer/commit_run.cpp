// commit_run: the one way bytes are written over the file. The undo records
// are on disk before any byte is written, so a crash at any point leaves a
// journal that puts the file back.
#include "viewer/commit_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/type_ahead.h"
#include "files/file_io.h"
#include "journal/journal.h"
#include "screen/error_window.h"
#include "screen/journal_windows.h"
#include "screen/page_geometry.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"

namespace {

struct RunOutcome {
    EditResult result;
    int error_number;
    JournalMend mend = {};
};

RunOutcome failed(EditResult result) {
    return {result, errno};
}

// After a write that failed, perhaps part way: only when the file holds all
// the old bytes again may their records go.
bool put_back(OpenFiles& files, int64_t offset, const uint8_t* old_bytes, int32_t count, off_t record_at) {
    std::vector<uint8_t> now(count);
    bool unchanged = read_all(files.target_stream, now.data(), count, offset) &&
                     std::memcmp(now.data(), old_bytes, count) == 0;
    // Put back, they must be on disk before their records may go.
    if (!unchanged &&
        !(write_all(files.target_stream, old_bytes, count, offset) && sync_file(files.target_stream)))
        return false;
    withdraw_record(files, record_at);
    return true;
}

RunOutcome write_run(OpenFiles& files, int64_t offset, const uint8_t* bytes, int64_t count) {
    if (files.journal_stream < 0) return {EditResult::no_journal, 0};
    struct stat target;
    if (fstat(files.target_stream, &target) != 0) return failed(EditResult::read_failed);
    if (!target_still_named(files)) return {EditResult::file_replaced, 0};
    if (offset + count > target.st_size) return {EditResult::file_shortened, 0};
    // Changed from outside, the journal is made whole before the file is
    // touched; the user is told before any byte goes in.
    JournalMend mend = make_journal_whole(files);
    if (mend.found != JournalFound::intact) return {EditResult::journal_mended, 0, mend};
    // The file, not the page buffer, says what the bytes hold now.
    // A typed byte, the run of one that comes most often, needs no allocation.
    uint8_t one_old_byte;
    std::vector<uint8_t> old_run(count > 1 ? count : 0);
    uint8_t* old_bytes = count > 1 ? old_run.data() : &one_old_byte;
    if (!read_all(files.target_stream, old_bytes, static_cast<int32_t>(count), offset))
        return failed(EditResult::read_failed);
    off_t record_at;
    if (!append_run_records(files, offset, old_bytes, count, record_at))
        return failed(EditResult::journal_failed);
    if (!write_all(files.target_stream, bytes, static_cast<int32_t>(count), offset)) {
        RunOutcome outcome = failed(EditResult::target_failed);
        if (!put_back(files, offset, old_bytes, static_cast<int32_t>(count), record_at))
            outcome.result = EditResult::target_mixed;
        return outcome;
    }
    if (!sync_file(files.target_stream)) return failed(EditResult::unconfirmed);
    return {EditResult::written, 0};
}

void tell_failure(const RunOutcome& outcome, int64_t count, const char* journal) {
    bool one = count == 1;
    const char* not_changed = one ? "The byte was not changed." : "The bytes were not changed.";
    char reason[100];
    snprintf(reason, sizeof reason, "(%s)", strerror(outcome.error_number));
    switch (outcome.result) {
        case EditResult::no_journal:
            show_journal_error(journal,
                               one ? "There is no pemrod.dat to keep the old value in."
                                   : "There is no pemrod.dat to keep the old values in.",
                               not_changed);
            break;
        case EditResult::file_replaced:
            show_journal_error(journal, "The file has been replaced or deleted since it was opened.",
                               not_changed);
            break;
        case EditResult::file_shortened:
            show_journal_error(journal,
                               one ? "The file has been shortened since it was opened; this byte is gone."
                                   : "The file was shortened since it was opened; these bytes are gone.",
                               "Nothing was written: Pemrod never changes the file's length.");
            break;
        case EditResult::read_failed:
            show_journal_error(journal,
                               one ? "The byte could not be read from the file."
                                   : "The bytes could not be read from the file.",
                               reason, not_changed);
            break;
        case EditResult::journal_failed:
            show_journal_error(journal,
                               one ? "The old value could not be recorded in pemrod.dat."
                                   : "The old values could not be recorded in pemrod.dat.",
                               reason, not_changed);
            break;
        case EditResult::target_failed:
            show_journal_error(journal,
                               one ? "The byte could not be written to the file."
                                   : "The bytes could not be written to the file.",
                               reason,
                               one ? "The file holds its old value." : "The file holds their old values.");
            break;
        case EditResult::target_mixed:
            show_journal_error(journal, "The bytes could not all be written to the file.", reason,
                               "Their old values are kept in pemrod.dat.");
            break;
        case EditResult::unconfirmed:
            show_journal_error(
                journal,
                one ? "The disk did not confirm the new byte." : "The disk did not confirm the new bytes.",
                reason,
                one ? "Its old value is kept in pemrod.dat." : "Their old values are kept in pemrod.dat.");
            break;
        case EditResult::journal_mended:
            tell_journal_mend(outcome.mend, journal,
                              outcome.mend.whole
                                  ? not_changed
                                  : (one ? "The byte was not changed; edits wait until it is back."
                                         : "The bytes were not changed; edits wait until it is back."));
            break;
        case EditResult::written: break;
    }
}

// The bytes of the run that lie on the page on screen, as the file now holds them.
void copy_to_page(ViewState& view, int64_t offset, const uint8_t* bytes, int64_t count) {
    int64_t page_start = page_first_offset(view.page_number);
    int64_t from = std::max(offset, page_start);
    int64_t to = std::min(offset + count, page_start + view.page.count);
    for (int64_t at = from; at < to; ++at) view.page.data[at - page_start] = bytes[at - offset];
}

}  // namespace

EditResult commit_run(Session& session, int64_t offset, const uint8_t* bytes, int64_t count, RedoSteps redo) {
    ViewState& view = session.view;
    RunOutcome outcome = write_run(session.files, offset, bytes, count);
    bool records_kept = outcome.result == EditResult::written || outcome.result == EditResult::target_mixed ||
                        outcome.result == EditResult::unconfirmed;
    if (records_kept) {
        session.undo.records.push_back(count);
        if (redo == RedoSteps::dropped) session.undo.redo.clear();
    }
    if (outcome.result == EditResult::written) {
        copy_to_page(view, offset, bytes, count);
        view.no_changes = 0;
        return outcome.result;
    }
    if (journal_has_record(session.files)) view.no_changes = 0;
    tell_failure(outcome, count, journal_name_of(session.files));
    // A shortened page would leave the cursor on a byte that is gone.
    if (outcome.result != EditResult::file_shortened) show_page_from_file(session);
    return outcome.result;
}

Next write_at_cursor(Session& session, const uint8_t* bytes, int64_t count) {
    int64_t offset = session.view.cursor_offset;
    if (session.files.read_only || count == 0 || count > session.files.file_size - offset) {
        beep(20);
        return Next::stay;
    }
    if (!journal_ready(session)) return Next::stay;
    EditResult result = commit_run(session, offset, bytes, count);
    if (result != EditResult::written) return after_failed_run(result);
    return land_on(session, std::min(offset + count, session.files.file_size - 1), Landing::jump);
}
