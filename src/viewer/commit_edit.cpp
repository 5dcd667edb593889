// commit_edit: the common end of an edit in either pane. The undo record is
// on disk before the byte is written, so a crash at any point leaves a
// journal that puts the file back.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/file_io.h"
#include "journal/journal.h"
#include "screen/error_window.h"
#include "screen/journal_windows.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

struct EditOutcome {
    EditResult result;
    int error_number;
    JournalMend mend = {};
};

EditOutcome failed(EditResult result) {
    return {result, errno};
}

EditOutcome write_edit(OpenFiles& files, int64_t offset, uint8_t new_value) {
    if (files.journal_stream < 0) return {EditResult::no_journal, 0};
    struct stat target;
    if (fstat(files.target_stream, &target) != 0) return failed(EditResult::read_failed);
    if (!target_still_named(files)) return {EditResult::file_replaced, 0};
    if (offset >= target.st_size) return {EditResult::file_shortened, 0};
    // Changed from outside, the journal is made whole before the file is
    // touched; the user is told before any byte goes in.
    JournalMend mend = make_journal_whole(files);
    if (mend.found != JournalFound::intact) return {EditResult::journal_mended, 0, mend};
    // The file, not the page buffer, says what the byte holds now.
    uint8_t previous;
    if (!read_byte(files.target_stream, offset, previous)) return failed(EditResult::read_failed);
    off_t record_at;
    if (!append_record(files, {static_cast<uint64_t>(offset), previous}, record_at))
        return failed(EditResult::journal_failed);
    if (!write_all(files.target_stream, &new_value, 1, offset)) {
        EditOutcome outcome = failed(EditResult::target_failed);
        // The byte never changed, so its record would undo nothing.
        withdraw_record(files, record_at);
        return outcome;
    }
    if (!sync_file(files.target_stream)) return failed(EditResult::unconfirmed);
    return {EditResult::written, 0};
}

void tell_failure(const EditOutcome& outcome) {
    char reason[100];
    snprintf(reason, sizeof reason, "(%s)", strerror(outcome.error_number));
    switch (outcome.result) {
        case EditResult::no_journal:
            show_error("There is no pemrod.dat to keep the old value in.", "The byte was not changed.");
            break;
        case EditResult::file_replaced:
            show_error("The file has been replaced or deleted since it was opened.",
                       "The byte was not changed.");
            break;
        case EditResult::file_shortened:
            show_error("The file has been shortened since it was opened; this byte is gone.",
                       "Nothing was written: Pemrod never changes the file's length.");
            break;
        case EditResult::read_failed:
            show_error("The byte could not be read from the file.", reason, "The byte was not changed.");
            break;
        case EditResult::journal_failed:
            show_error("The old value could not be recorded in pemrod.dat.", reason,
                       "The byte was not changed.");
            break;
        case EditResult::target_failed:
            show_error("The byte could not be written to the file.", reason, "The file holds its old value.");
            break;
        case EditResult::unconfirmed:
            show_error("The disk did not confirm the new byte.", reason,
                       "Its old value is kept in pemrod.dat.");
            break;
        case EditResult::journal_mended:
            tell_journal_mend(outcome.mend, outcome.mend.whole
                                                ? "The byte was not changed."
                                                : "The byte was not changed; edits wait until it is back.");
            break;
        case EditResult::written: break;
    }
}

}  // namespace

Next commit_edit(Session& session, uint8_t new_value) {
    ViewState& view = session.view;
    EditOutcome outcome = write_edit(session.files, view.cursor_offset, new_value);
    if (outcome.result == EditResult::written) {
        view.page.data[cursor_index(view)] = new_value;
        view.no_changes = 0;
        return move_right(session);
    }
    if (journal_has_record(session.files)) view.no_changes = 0;
    tell_failure(outcome);
    // A shortened page would leave the cursor on a byte that is gone.
    if (outcome.result == EditResult::file_shortened) return Next::stay;
    return show_page_from_file(session);
}
