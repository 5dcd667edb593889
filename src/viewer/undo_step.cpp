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

// Appends the last count bytes of from to to, a block at a time.
bool copy_tail(const SpillFile& from, int64_t count, SpillFile& to) {
    uint8_t block[run_block_bytes];
    for (int64_t done = 0; done < count;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(run_block_bytes, count - done));
        if (!spill_read(from, from.size - count + done, block, length) || !spill_append(to, block, length))
            return false;
        done += length;
    }
    return true;
}

// The step stays while its old bytes went back, or may have: the bytes it
// wrote, kept at the end of the redo file, move to the step's own file,
// unless an earlier try already kept them.
void keep_undone_bytes(UndoSteps& undo, int64_t count) {
    size_t step = undo.records.size() - 1;
    if (undo.undone_bytes.find(step) == undo.undone_bytes.end()) {
        SpillFile kept;
        if (copy_tail(undo.redo_bytes, count, kept))
            undo.undone_bytes[step] = kept;
        else
            close_spill(kept);
    }
    spill_cut(undo.redo_bytes, undo.redo_bytes.size - count);
}

// Puts the old bytes back and keeps the bytes they replace for a redo; a
// long step shows how far it has got. A step tried before may have put its
// old bytes back already: what it wrote is then the bytes kept from that
// try, not what the file holds. A change of many runs (a replace of every
// match) goes back run by run; each run is short, so it shows nothing.
bool put_old_bytes_back(Document& document, UndoSteps& undo, const std::vector<JournalRun>& runs,
                        int64_t count) {
    if (!room_for_redo(count)) return false;
    RunProgress progress;
    RunWatch watch;
    if (count > run_block_bytes && runs.size() == 1) {
        progress = start_progress("Undoing", false);
        watch = {undo_goes_on, &progress};
    }
    int64_t redo_size = undo.redo_bytes.size;
    auto kept = undo.undone_bytes.find(undo.records.size() - 1);
    bool already = kept != undo.undone_bytes.end();
    PutBack result = PutBack::not_kept;
    if (!already || copy_tail(kept->second, kept->second.size, undo.redo_bytes))
        result = runs.size() == 1
                     ? put_bytes_back(document, runs.front().offset, count, undo.redo_bytes, already, watch)
                     : put_runs_back(document, runs, undo.redo_bytes, already);
    int error_number = errno;
    end_progress(progress);
    if (result == PutBack::write_failed)
        keep_undone_bytes(undo, count);
    else if (result != PutBack::done)
        spill_cut(undo.redo_bytes, redo_size);
    errno = error_number;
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
    if (!file_takes(document, 0, end_of_runs(runs)) || !put_old_bytes_back(document, undo, runs, count))
        return show_page_from_file(session);
    CutResult cut = cut_records(journal, count);
    if (cut == CutResult::not_cut) {
        // The step stays: undone again, it writes the same old bytes and
        // tries the cut once more.
        int error_number = errno;
        keep_undone_bytes(undo, count);
        tell_with_reason(document, "The old bytes are back, but %s could not be shortened.",
                         "Its last records put back only what the file now holds.", error_number);
    } else {
        if (cut == CutResult::unconfirmed)
            tell_with_reason(document, "The disk did not confirm the shortened %s.",
                             "Its last records put back only what the file now holds.", errno);
        auto kept = undo.undone_bytes.find(undo.records.size() - 1);
        if (kept != undo.undone_bytes.end()) {
            close_spill(kept->second);
            undo.undone_bytes.erase(kept);
        }
        undo.records.pop_back();
        undo.redo.push_back({offset, count, runs.size() > 1 ? file_runs(runs) : std::vector<FileRun>{}});
        if (journal_records(journal) == 0) session.view.no_changes = 1;
    }
    return land_on(session, offset, Landing::jump);
}
