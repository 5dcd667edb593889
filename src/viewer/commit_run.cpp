// commit_run: a run written over the file as one undo step, and the
// window that tells a run not written.
#include "viewer/commit_run.h"

#include <cstdio>
#include <cstring>

#include "console/type_ahead.h"
#include "screen/error_window.h"
#include "screen/journal_windows.h"
#include "screen/page_geometry.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"

namespace {

void tell_failure(const RunOutcome& outcome, int64_t count, JournalKind journal) {
    bool one = count == 1;
    const char* not_changed = one ? "The byte was not changed." : "The bytes were not changed.";
    char reason[100];
    snprintf(reason, sizeof reason, "(%s)", strerror(outcome.error_number));
    switch (outcome.result) {
        case EditResult::no_journal:
            show_journal_error(journal,
                               one ? "There is no %s to keep the old value in."
                                   : "There is no %s to keep the old values in.",
                               nullptr, not_changed);
            break;
        case EditResult::file_replaced:
            show_journal_error(journal, "The file has been replaced or deleted since it was opened.", nullptr,
                               not_changed);
            break;
        case EditResult::file_shortened:
            show_journal_error(journal,
                               one ? "The file has been shortened since it was opened; this byte is gone."
                                   : "The file was shortened since it was opened; these bytes are gone.",
                               nullptr, "Nothing was written: Pemrod never changes the file's length.");
            break;
        case EditResult::read_failed:
            show_journal_error(journal,
                               one ? "The byte could not be read from the file."
                                   : "The bytes could not be read from the file.",
                               reason, not_changed);
            break;
        case EditResult::journal_failed:
            show_journal_error(journal,
                               one ? "The old value could not be recorded in %s."
                                   : "The old values could not be recorded in %s.",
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
                               "Their old values are kept in %s.");
            break;
        case EditResult::unconfirmed:
            show_journal_error(
                journal,
                one ? "The disk did not confirm the new byte." : "The disk did not confirm the new bytes.",
                reason, one ? "Its old value is kept in %s." : "Their old values are kept in %s.");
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

// The bytes of the run that lie on the page on screen, as the file now
// holds them; the painter draws their cells again. The painter paints the
// cursor's cell, and the cell it leaves, at every key: a byte typed or
// edited there needs no mark.
void copy_to_page(ViewState& view, int64_t offset, const uint8_t* bytes, int64_t count) {
    if (count == 1 && offset == view.cursor_offset) {
        view.page.data[cursor_index(view)] = bytes[0];
        return;
    }
    int64_t page_start = page_first_offset(view.page_number);
    int64_t from = std::max(offset, page_start);
    int64_t to = std::min(offset + count, page_start + view.page.count);
    if (from >= to) return;
    for (int64_t at = from; at < to; ++at) view.page.data[at - page_start] = bytes[at - offset];
    int32_t first = static_cast<int32_t>(from - page_start), last = static_cast<int32_t>(to - 1 - page_start);
    bool none = view.written_first > view.written_last;
    view.written_first = none ? first : std::min(view.written_first, first);
    view.written_last = none ? last : std::max(view.written_last, last);
}

}  // namespace

EditResult commit_run(Session& session, int64_t offset, const uint8_t* bytes, int64_t count, RedoSteps redo) {
    ViewState& view = session.view;
    Document& document = *view.document;
    RunOutcome outcome = write_run(document, offset, bytes, count);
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
    if (journal_has_record(document.journal)) view.no_changes = 0;
    tell_failure(outcome, count, document.journal.kind);
    // A shortened page would leave the cursor on a byte that is gone.
    if (outcome.result != EditResult::file_shortened) show_page_from_file(session);
    return outcome.result;
}

Next write_at_cursor(Session& session, const uint8_t* bytes, int64_t count) {
    int64_t offset = session.view.cursor_offset;
    const Document& document = *session.view.document;
    if (document.read_only || count == 0 || count > document.size - offset) {
        beep(20);
        return Next::stay;
    }
    if (!journal_ready(session)) return Next::stay;
    EditResult result = commit_run(session, offset, bytes, count);
    if (result != EditResult::written) return after_failed_run(result);
    return land_on(session, std::min(offset + count, document.size - 1), Landing::jump);
}
