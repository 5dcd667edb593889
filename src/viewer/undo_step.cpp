// undo_step: takes back the latest change still in the journal. Its old
// bytes go back into the file first and only then do its records leave the
// journal: killed in between, the journal still puts the file back, its last
// records writing bytes the file already holds.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/type_ahead.h"
#include "document/document.h"
#include "screen/error_window.h"
#include "screen/journal_windows.h"
#include "viewer/commands.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/run_progress.h"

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

bool room_for_redo(int64_t count) {
    int64_t free;
    if (count <= run_block_bytes || disk_has_room(count, free)) return true;
    std::string first = "The disk has no room to keep " + grouped_number(count) + " bytes for a redo;";
    std::string second = grouped_number(free) + " are free.";
    show_error(first.c_str(), second.c_str(), "Nothing was undone.");
    return false;
}

bool undo_goes_on(void* context, int64_t done, int64_t total) {
    return progress_goes_on(*static_cast<RunProgress*>(context), done, total);
}

// Tells a put-back that failed; true when it was done.
bool told_put_back(const Document& document, PutBack result) {
    switch (result) {
        case PutBack::done: return true;
        case PutBack::read_failed:
            tell_with_reason(document, "The changed bytes could not be read from the file.",
                             "Nothing was undone.", errno);
            break;
        case PutBack::not_kept:
            tell_with_reason(document, "The changed bytes could not be kept for a redo.",
                             "Nothing was undone.", errno);
            break;
        case PutBack::write_failed:
            tell_with_reason(document, "The old bytes could not be put back into the file.",
                             "The change stays undoable: its old bytes are kept in %s.", errno);
            break;
    }
    return false;
}

// Puts the old bytes back and keeps the bytes they replace for a redo; a
// long step shows how far it has got.
bool put_old_bytes_back(Document& document, UndoSteps& undo, int64_t offset, int64_t count) {
    if (!room_for_redo(count)) return false;
    RunProgress progress;
    RunWatch watch;
    if (count > run_block_bytes) {
        progress = start_progress("Undoing", false);
        watch = {undo_goes_on, &progress};
    }
    PutBack result = put_bytes_back(document, offset, count, undo.redo_bytes, watch);
    int error_number = errno;
    end_progress(progress);
    errno = error_number;
    return told_put_back(document, result);
}

// A change of many runs, a replace of every match: each run is short, so
// the whole is over before a window could be worth showing.
bool put_runs_of_change_back(Document& document, UndoSteps& undo, const std::vector<JournalRun>& runs,
                             int64_t count) {
    return room_for_redo(count) && told_put_back(document, put_runs_back(document, runs, undo.redo_bytes));
}

// The end of the runs that lie furthest on, which the file must reach.
int64_t end_of_runs(const std::vector<JournalRun>& runs) {
    int64_t end = 0;
    for (const JournalRun& run : runs) end = std::max(end, run.offset + run.count);
    return end;
}

std::vector<FileRun> file_runs(const std::vector<JournalRun>& runs) {
    std::vector<FileRun> pieces;
    for (const JournalRun& run : runs) pieces.push_back({run.offset, run.count});
    return pieces;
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
    std::vector<JournalRun> runs;
    // Only a change of this run has such records; anything else ends the steps.
    if (!last_records_runs(journal, count, runs)) {
        forget_steps(undo);
        beep(20);
        return Next::stay;
    }
    int64_t offset = runs.front().offset;
    bool many = runs.size() > 1;
    bool put_back =
        many ? file_takes(document, 0, end_of_runs(runs)) &&
                   put_runs_of_change_back(document, undo, runs, count)
             : file_takes(document, offset, count) && put_old_bytes_back(document, undo, offset, count);
    if (!put_back) return show_page_from_file(session);
    CutResult cut = cut_records(journal, count);
    if (cut == CutResult::not_cut) {
        // The step stays: undone again, it writes the same old bytes and
        // tries the cut once more.
        spill_cut(undo.redo_bytes, undo.redo_bytes.size - count);
        tell_with_reason(document, "The old bytes are back, but %s could not be shortened.",
                         "Its last records put back only what the file now holds.", errno);
    } else {
        if (cut == CutResult::unconfirmed)
            tell_with_reason(document, "The disk did not confirm the shortened %s.",
                             "Its last records put back only what the file now holds.", errno);
        undo.records.pop_back();
        undo.redo.push_back({offset, count, many ? file_runs(runs) : std::vector<FileRun>{}});
        if (journal_records(journal) == 0) session.view.no_changes = 1;
    }
    return land_on(session, offset, Landing::jump);
}
