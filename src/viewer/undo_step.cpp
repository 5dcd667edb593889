// undo_step: takes back the latest change still in the journal. Its old
// bytes go back into the file first and only then do its records leave the
// journal: killed in between, the journal still puts the file back, its last
// records writing bytes the file already holds.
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
#include "viewer/commands.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"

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

// Puts the old bytes back and keeps the bytes they replace for a redo. A
// step tried before may have put its old bytes back already: what it wrote
// is then the bytes kept from that try, not what the file holds.
bool put_old_bytes_back(OpenFiles& files, UndoSteps& undo, int64_t offset,
                        const std::vector<uint8_t>& old_bytes, std::vector<uint8_t>& new_bytes) {
    int32_t count = static_cast<int32_t>(old_bytes.size());
    auto kept = undo.undone_bytes.find(undo.records.size() - 1);
    if (kept != undo.undone_bytes.end()) {
        new_bytes = kept->second;
    } else {
        new_bytes.resize(count);
        if (!read_all(files.target_stream, new_bytes.data(), count, offset)) {
            tell_with_reason(files, "The changed bytes could not be read from the file.",
                             "Nothing was undone.", errno);
            return false;
        }
        undo.undone_bytes[undo.records.size() - 1] = new_bytes;
    }
    if (!write_all(files.target_stream, old_bytes.data(), count, offset) || !sync_file(files.target_stream)) {
        tell_with_reason(files, "The old bytes could not be put back into the file.",
                         "The change stays undoable: its old bytes are kept in pemrod.dat.", errno);
        return false;
    }
    return true;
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
    std::vector<uint8_t> old_bytes, new_bytes;
    // Only a change of this run has such records; anything else ends the steps.
    if (!last_records_run(files, count, offset, old_bytes)) {
        forget_steps(undo);
        beep(20);
        return Next::stay;
    }
    if (!file_takes(files, offset, count) || !put_old_bytes_back(files, undo, offset, old_bytes, new_bytes))
        return show_page_from_file(session);
    CutResult cut = cut_records(files, count);
    if (cut == CutResult::not_cut) {
        // The step stays: undone again, it writes the same old bytes and
        // tries the cut once more.
        tell_with_reason(files, "The old bytes are back, but pemrod.dat could not be shortened.",
                         "Its last records put back only what the file now holds.", errno);
    } else {
        if (cut == CutResult::unconfirmed)
            tell_with_reason(files, "The disk did not confirm the shortened pemrod.dat.",
                             "Its last records put back only what the file now holds.", errno);
        undo.undone_bytes.erase(undo.records.size() - 1);
        undo.records.pop_back();
        undo.redo.push_back({offset, std::move(new_bytes)});
        if (files.journal_copy.empty()) session.view.no_changes = 1;
    }
    return land_on(session, offset, Landing::jump);
}
