// undo_step: takes back the latest change still in the journal. Its old
// bytes go back into the file first and only then do its records leave the
// journal: killed in between, the journal still puts the file back, its last
// records writing bytes the file already holds.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/type_ahead.h"
#include "files/file_io.h"
#include "journal/journal.h"
#include "screen/error_window.h"
#include "screen/journal_windows.h"
#include "viewer/commands.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/run_progress.h"

namespace {

void tell_with_reason(const OpenFiles& files, const char* first, const char* last, int error_number) {
    char reason[100];
    snprintf(reason, sizeof reason, "(%s)", strerror(error_number));
    show_journal_error(journal_name_of(files), first, reason, last);
}

// The file must still be the one open, long enough for the change.
bool file_takes(const OpenFiles& files, int64_t offset, int64_t count) {
    struct stat target;
    if (fstat(files.target_stream, &target) != 0) {
        tell_with_reason(files, "The file could not be looked at.", "Nothing was undone.", errno);
        return false;
    }
    if (!target_still_named(files)) {
        show_error("The file has been replaced or deleted since it was opened.", "Nothing was undone.");
        return false;
    }
    if (offset + count > target.st_size) {
        show_error("The file has been shortened since it was opened.", "Nothing was undone.");
        return false;
    }
    return true;
}

constexpr int32_t block_bytes = 32 * 1024;

// The bytes the change wrote, kept for a redo before anything is put back.
bool keep_for_redo(OpenFiles& files, UndoSteps& undo, int64_t offset, int64_t count, RunProgress& progress) {
    uint8_t bytes[block_bytes];
    int64_t kept = undo.redo_bytes.size;
    for (int64_t done = 0; done < count;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(block_bytes, count - done));
        if (!read_all(files.target_stream, bytes, length, offset + done)) {
            int error_number = errno;
            spill_cut(undo.redo_bytes, kept);
            tell_with_reason(files, "The changed bytes could not be read from the file.",
                             "Nothing was undone.", error_number);
            return false;
        }
        if (!spill_append(undo.redo_bytes, bytes, length)) {
            int error_number = errno;
            spill_cut(undo.redo_bytes, kept);
            tell_with_reason(files, "The changed bytes could not be kept for a redo.", "Nothing was undone.",
                             error_number);
            return false;
        }
        done += length;
        progress_goes_on(progress, done, 2 * count);
    }
    return true;
}

// Puts the old bytes back from the run's copy of the journal.
bool put_old_bytes_back(OpenFiles& files, int64_t offset, int64_t count, RunProgress& progress) {
    uint8_t bytes[block_bytes];
    int64_t first = journal_records(files) - count;
    for (int64_t done = 0; done < count;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(block_bytes, count - done));
        if (!read_old_values(files, first + done, bytes, length) ||
            !write_all(files.target_stream, bytes, length, offset + done)) {
            tell_with_reason(files, "The old bytes could not be put back into the file.",
                             "The change stays undoable: its old bytes are kept in pemrod.dat.", errno);
            return false;
        }
        done += length;
        progress_goes_on(progress, count + done, 2 * count);
    }
    if (!sync_file(files.target_stream)) {
        tell_with_reason(files, "The old bytes could not be put back into the file.",
                         "The change stays undoable: its old bytes are kept in pemrod.dat.", errno);
        return false;
    }
    return true;
}

bool room_for_redo(const OpenFiles& files, int64_t count) {
    int64_t free;
    if (disk_has_room(count, free)) return true;
    std::string first = "The disk has no room to keep " + grouped_number(count) + " bytes for a redo;";
    std::string second = grouped_number(free) + " are free.";
    show_journal_error(journal_name_of(files), first.c_str(), second.c_str(), "Nothing was undone.");
    return false;
}

// The bytes back, kept for a redo first; a long step shows how far it has got.
bool take_back(OpenFiles& files, UndoSteps& undo, int64_t offset, int64_t count) {
    if (!room_for_redo(files, count)) return false;
    int64_t kept = undo.redo_bytes.size;
    RunProgress progress;
    if (count > block_bytes) progress = start_progress("Undoing", false);
    bool done = keep_for_redo(files, undo, offset, count, progress);
    if (done && !put_old_bytes_back(files, offset, count, progress)) {
        spill_cut(undo.redo_bytes, kept);
        done = false;
    }
    end_progress(progress);
    return done;
}

}  // namespace

Next undo_step(Session& session) {
    OpenFiles& files = session.files;
    UndoSteps& undo = session.undo;
    if (undo.records.empty() || files.journal_stream < 0) {
        beep(20);
        return Next::stay;
    }
    // The old bytes are taken from the records this run wrote, so the journal
    // on disk must hold exactly those first.
    JournalMend mend = make_journal_whole(files);
    if (mend.found != JournalFound::intact) {
        tell_journal_mend(
            mend, journal_name_of(files),
            mend.whole ? "Nothing was undone." : "Nothing was undone; undo waits until it is back.");
        return show_page_from_file(session);
    }
    int64_t count = undo.records.back();
    int64_t offset;
    // Only a change of this run has such records; anything else ends the steps.
    if (!last_records_run(files, count, offset)) {
        forget_steps(undo);
        beep(20);
        return Next::stay;
    }
    if (!file_takes(files, offset, count) || !take_back(files, undo, offset, count))
        return show_page_from_file(session);
    CutResult cut = cut_records(files, count);
    if (cut == CutResult::not_cut) {
        // The step stays: undone again, it writes the same old bytes and
        // tries the cut once more.
        spill_cut(undo.redo_bytes, undo.redo_bytes.size - count);
        tell_with_reason(files, "The old bytes are back, but pemrod.dat could not be shortened.",
                         "Its last records put back only what the file now holds.", errno);
    } else {
        if (cut == CutResult::unconfirmed)
            tell_with_reason(files, "The disk did not confirm the shortened pemrod.dat.",
                             "Its last records put back only what the file now holds.", errno);
        undo.records.pop_back();
        undo.redo.push_back({offset, count});
        if (journal_records(files) == 0) session.view.no_changes = 1;
    }
    return land_on(session, offset, Landing::jump);
}
