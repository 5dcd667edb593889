// undo_step: takes back the latest change still in the journal. Its old
// bytes go back into the file first and only then do its records leave the
// journal: killed in between, the journal still puts the file back, its last
// records writing bytes the file already holds.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "console/type_ahead.h"
#include "document/document.h"
#include "screen/error_window.h"
#include "screen/journal_windows.h"
#include "viewer/commands.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"

namespace {

void tell_with_reason(const Document& document, const char* first, const char* last, int error_number) {
    char reason[100];
    snprintf(reason, sizeof reason, "(%s)", strerror(error_number));
    show_journal_error(document.journal.kind, first, reason, last);
}

// The file must still be the one open, long enough for the change.
bool file_takes(const Document& document, int64_t offset, int64_t count) {
    switch (check_run(document, offset, count)) {
        case RunCheck::fits: return true;
        case RunCheck::unreadable:
            tell_with_reason(document, "The file could not be looked at.", "Nothing was undone.", errno);
            break;
        case RunCheck::replaced:
            show_error("The file has been replaced or deleted since it was opened.", "Nothing was undone.");
            break;
        case RunCheck::shortened:
            show_error("The file has been shortened since it was opened.", "Nothing was undone.");
            break;
    }
    return false;
}

// Puts the old bytes back and keeps the bytes they replace for a redo. A
// step tried before may have put its old bytes back already: what it wrote
// is then the bytes kept from that try, not what the file holds.
bool put_old_bytes_back(Document& document, UndoSteps& undo, int64_t offset,
                        const std::vector<uint8_t>& old_bytes, std::vector<uint8_t>& new_bytes) {
    size_t step = undo.records.size() - 1;
    PutBack put = put_bytes_back(document, offset, old_bytes, new_bytes);
    auto kept = undo.undone_bytes.find(step);
    if (kept != undo.undone_bytes.end())
        new_bytes = kept->second;
    else if (put != PutBack::read_failed)
        undo.undone_bytes[step] = new_bytes;
    switch (put) {
        case PutBack::done: return true;
        case PutBack::read_failed:
            tell_with_reason(document, "The changed bytes could not be read from the file.",
                             "Nothing was undone.", errno);
            break;
        case PutBack::write_failed:
            tell_with_reason(document, "The old bytes could not be put back into the file.",
                             "The change stays undoable: its old bytes are kept in %s.", errno);
            break;
    }
    return false;
}

}  // namespace

Next undo_step(Session& session) {
    Document& document = *session.view.document;
    Journal& journal = document.journal;
    UndoSteps& undo = session.undo;
    if (undo.records.empty() || journal.stream < 0) {
        beep(20);
        return Next::stay;
    }
    // The old bytes are taken from the records this run wrote, so the journal
    // on disk must hold exactly those first.
    JournalMend mend = make_journal_whole(document);
    if (mend.found != JournalFound::intact) {
        tell_journal_mend(
            mend, journal.kind,
            mend.whole ? "Nothing was undone." : "Nothing was undone; undo waits until it is back.");
        return show_page_from_file(session);
    }
    int64_t count = undo.records.back();
    int64_t offset;
    std::vector<uint8_t> old_bytes, new_bytes;
    // Only a change of this run has such records; anything else ends the steps.
    if (!last_records_run(journal, count, offset, old_bytes)) {
        forget_steps(undo);
        beep(20);
        return Next::stay;
    }
    if (!file_takes(document, offset, count) ||
        !put_old_bytes_back(document, undo, offset, old_bytes, new_bytes))
        return show_page_from_file(session);
    CutResult cut = cut_records(journal, count);
    if (cut == CutResult::not_cut) {
        // The step stays: undone again, it writes the same old bytes and
        // tries the cut once more.
        tell_with_reason(document, "The old bytes are back, but %s could not be shortened.",
                         "Its last records put back only what the file now holds.", errno);
    } else {
        if (cut == CutResult::unconfirmed)
            tell_with_reason(document, "The disk did not confirm the shortened %s.",
                             "Its last records put back only what the file now holds.", errno);
        undo.undone_bytes.erase(undo.records.size() - 1);
        undo.records.pop_back();
        undo.redo.push_back({offset, std::move(new_bytes)});
        if (journal.copy.empty()) session.view.no_changes = 1;
    }
    return land_on(session, offset, Landing::jump);
}
