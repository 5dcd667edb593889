// commit_run: the one way bytes are written over the file. The undo records
// are on disk before any byte is written, so a crash at any point leaves a
// journal that puts the file back.
#include "viewer/commit_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/type_ahead.h"
#include "files/file_io.h"
#include "journal/journal.h"
#include "screen/error_window.h"
#include "screen/informing_window.h"
#include "screen/journal_windows.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/run_progress.h"

namespace {

// Bytes read and written a block at a time, so that memory stays the same
// for a run of any length; records synced a part at a time, so that a long
// run stops soon after ESC and costs a sync every few MiB.
constexpr int32_t block_bytes = 32 * 1024;
constexpr int64_t part_bytes = 4 * 1024 * 1024;

struct RunOutcome {
    EditResult result;
    int error_number;
    JournalMend mend = {};
    int64_t written = 0;           // bytes of the run now in the file
    int64_t needed = 0, free = 0;  // of a run the disk has no room for
};

RunOutcome failed(EditResult result) {
    return {result, errno};
}

// After a write of a part failed, perhaps part way: only when the file
// holds all its old bytes again may their records go.
bool put_back(OpenFiles& files, int64_t offset, int64_t count, int64_t first_record) {
    uint8_t old_bytes[block_bytes], now[block_bytes];
    bool written_back = false;
    for (int64_t at = 0; at < count; at += block_bytes) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(block_bytes, count - at));
        if (!read_old_values(files, first_record + at, old_bytes, length)) return false;
        if (read_all(files.target_stream, now, length, offset + at) &&
            std::memcmp(now, old_bytes, length) == 0)
            continue;
        if (!write_all(files.target_stream, old_bytes, length, offset + at)) return false;
        written_back = true;
    }
    // Put back, they must be on disk before their records may go.
    if (written_back && !sync_file(files.target_stream)) return false;
    withdraw_records(files, first_record);
    return true;
}

// The records of up to one part from done on, added to the journal and
// synced; recorded says how far they reach. A failure takes them back.
EditResult record_part(OpenFiles& files, int64_t offset, int64_t done, int64_t count, bool first,
                       RunProgress* progress, int64_t& recorded) {
    int64_t part_start = journal_records(files), end = std::min(count, done + part_bytes);
    uint8_t old_bytes[block_bytes];
    EditResult result = EditResult::written;
    for (recorded = done; recorded < end;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(block_bytes, end - recorded));
        // The file, not the page buffer, says what the bytes hold now.
        if (!read_all(files.target_stream, old_bytes, length, offset + recorded)) {
            result = EditResult::read_failed;
            break;
        }
        if (!add_records(files, offset + recorded, old_bytes, length)) {
            result = EditResult::journal_failed;
            break;
        }
        recorded += length;
        if (progress && recorded < count && !progress_goes_on(*progress, recorded, count)) break;
    }
    if (result == EditResult::written && !confirm_records(files, first)) result = EditResult::journal_failed;
    if (result != EditResult::written) {
        int error_number = errno;
        withdraw_records(files, part_start);
        errno = error_number;
        recorded = done;
    }
    return result;
}

// The bytes of a part whose records are on disk.
EditResult write_part(OpenFiles& files, int64_t offset, const RunBytes& source, int64_t from, int64_t to) {
    uint8_t bytes[block_bytes];
    for (int64_t at = from; at < to;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(block_bytes, to - at));
        if (!run_bytes_at(source, at, bytes, length)) return EditResult::read_failed;
        if (!write_all(files.target_stream, bytes, length, offset + at)) return EditResult::target_failed;
        at += length;
    }
    return EditResult::written;
}

RunOutcome write_run(OpenFiles& files, int64_t offset, const RunBytes& source, int64_t count,
                     RunProgress* progress) {
    if (files.journal_stream < 0) return {EditResult::no_journal, 0};
    struct stat target;
    if (fstat(files.target_stream, &target) != 0) return failed(EditResult::read_failed);
    if (!target_still_named(files)) return {EditResult::file_replaced, 0};
    if (offset + count > target.st_size) return {EditResult::file_shortened, 0};
    // Changed from outside, the journal is made whole before the file is
    // touched; the user is told before any byte goes in.
    JournalMend mend = make_journal_whole(files);
    if (mend.found != JournalFound::intact) return {EditResult::journal_mended, 0, mend};
    RunOutcome outcome{EditResult::written, 0};
    // A run of one block that finds the disk full fails as cleanly by itself.
    outcome.needed = room_for_change(files, count);
    if (count > block_bytes && !disk_has_room(outcome.needed, outcome.free)) {
        outcome.result = EditResult::no_room;
        return outcome;
    }
    bool first = journal_records(files) == 0;
    int64_t& done = outcome.written;
    while (done < count) {
        int64_t part_start = journal_records(files), recorded;
        EditResult part = record_part(files, offset, done, count, first && done == 0, progress, recorded);
        if (part != EditResult::written) {
            outcome = {part, errno, {}, done};
            break;
        }
        part = write_part(files, offset, source, done, recorded);
        if (part != EditResult::written) {
            outcome = {part, errno, {}, done};
            if (!put_back(files, offset + done, recorded - done, part_start)) {
                outcome.result = EditResult::target_mixed;
                done = recorded;
            }
            break;
        }
        done = recorded;
        if (progress && progress->stopped) {
            outcome.result = EditResult::stopped;
            break;
        }
    }
    if (done > 0 && !sync_file(files.target_stream)) return {EditResult::unconfirmed, errno, {}, done};
    return outcome;
}

// A run that wrote its first parts and then failed: those stay, one step.
void tell_part_written(const RunOutcome& outcome, int64_t count, const char* journal) {
    char first[80], reason[100];
    snprintf(first, sizeof first, "Only %s of %s bytes could be written.",
             grouped_number(outcome.written).c_str(), grouped_number(count).c_str());
    snprintf(reason, sizeof reason, "(%s)", strerror(outcome.error_number));
    show_journal_error(journal, first, reason, "They are one undo step; the rest holds its old values.");
}

void tell_no_room(const RunOutcome& outcome, const char* journal) {
    std::string needed = "It needs " + grouped_number(outcome.needed) + " bytes for pemrod.dat and a copy;";
    std::string free = grouped_number(outcome.free) + " are free. Nothing was written.";
    show_journal_error(journal, "The disk has no room for this change's old values.", needed.c_str(),
                       free.c_str());
}

// A run ESC stopped says how far it got: the bytes before offset are written.
void tell_stopped(const RunOutcome& outcome, int64_t offset, int64_t count, const RunKind& kind) {
    const Window window{10, 9, 71, 16, "Stopped", colour::window};
    open_informing_window(window);
    std::string line =
        std::string("The ") + kind.noun + " was stopped after " + grouped_number(outcome.written) + " bytes";
    window.put(2, 3, line.c_str());
    char where[60];
    snprintf(where, sizeof where, ", before offset %llX.",
             static_cast<unsigned long long>(offset + outcome.written));
    line = "of " + grouped_number(count) + where;
    window.put(3, 3, line.c_str());
    window.put(4, 3, "What it wrote is one undo step.");
    close_on_enter(window);
}

void tell_failure(const RunOutcome& outcome, int64_t count, const char* journal) {
    if (outcome.written > 0 && outcome.result != EditResult::unconfirmed &&
        outcome.result != EditResult::target_mixed) {
        tell_part_written(outcome, count, journal);
        return;
    }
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
        case EditResult::no_room: tell_no_room(outcome, journal); break;
        case EditResult::written:
        case EditResult::stopped: break;
    }
}

// The bytes of the run that lie on the page on screen, as the file now holds them.
void copy_to_page(ViewState& view, int64_t offset, const RunBytes& source, int64_t count) {
    int64_t page_start = int64_t{256} * view.page_number;
    int64_t from = std::max(offset, page_start);
    int64_t to = std::min(offset + count, page_start + view.page.count);
    if (from < to)
        run_bytes_at(source, from - offset, view.page.data + (from - page_start),
                     static_cast<int32_t>(to - from));
}

}  // namespace

bool run_bytes_at(const RunBytes& source, int64_t at, uint8_t* bytes, int32_t length) {
    if (source.bytes) {
        std::memcpy(bytes, source.bytes + at, length);
        return true;
    }
    if (source.spill) return spill_read(*source.spill, source.spill_at + at, bytes, length);
    // One pattern's length by hand, then the bytes already there doubled.
    int32_t first = std::min(length, source.pattern_length);
    for (int32_t i = 0; i < first; ++i) bytes[i] = source.pattern[(at + i) % source.pattern_length];
    for (int32_t done = first; done < length;) {
        int32_t copied = std::min(done, length - done);
        std::memcpy(bytes + done, bytes, copied);
        done += copied;
    }
    return true;
}

EditResult commit_run(Session& session, int64_t offset, const RunBytes& source, int64_t count,
                      const RunKind& kind, int64_t& written, RedoSteps redo) {
    ViewState& view = session.view;
    int64_t records_before = journal_records(session.files);
    // A run of one block is over before anyone could wait on it.
    RunProgress progress;
    bool long_run = count > block_bytes;
    if (long_run) progress = start_progress(kind.title, kind.stoppable);
    RunOutcome outcome = write_run(session.files, offset, source, count, long_run ? &progress : nullptr);
    end_progress(progress);
    written = outcome.written;
    int64_t records_kept = journal_records(session.files) - records_before;
    if (records_kept > 0) {
        session.undo.records.push_back(records_kept);
        if (redo == RedoSteps::dropped) forget_redo(session.undo);
    }
    if (outcome.result == EditResult::written || outcome.result == EditResult::stopped) {
        copy_to_page(view, offset, source, outcome.written);
        view.no_changes = 0;
        if (outcome.result == EditResult::stopped) tell_stopped(outcome, offset, count, kind);
        return outcome.result;
    }
    if (journal_has_record(session.files)) view.no_changes = 0;
    tell_failure(outcome, count, journal_name_of(session.files));
    // A shortened page would leave the cursor on a byte that is gone.
    if (outcome.result != EditResult::file_shortened) show_page_from_file(session);
    return outcome.result;
}

EditResult commit_run(Session& session, int64_t offset, const uint8_t* bytes, int64_t count, RedoSteps redo) {
    RunBytes source;
    source.bytes = bytes;
    int64_t written;
    return commit_run(session, offset, source, count, RunKind{}, written, redo);
}

Next write_at_cursor(Session& session, const RunBytes& source, int64_t count) {
    int64_t offset = session.view.cursor_offset;
    if (session.files.read_only || count == 0 || count > session.files.file_size - offset) {
        beep(20);
        return Next::stay;
    }
    if (!journal_ready(session)) return Next::stay;
    int64_t written;
    EditResult result = commit_run(session, offset, source, count, a_paste, written);
    if (result != EditResult::written && result != EditResult::stopped) return after_failed_run(result);
    if (written == 0) return show_page_from_file(session);
    return land_on(session, std::min(offset + written, session.files.file_size - 1), Landing::jump);
}
