// commit_run: a run written over the file as one undo step, and the
// window that tells a run not written.
#include "viewer/commit_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/type_ahead.h"
#include "screen/error_window.h"
#include "screen/informing_window.h"
#include "screen/journal_windows.h"
#include "screen/page_geometry.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/run_progress.h"

namespace {

// A run that wrote its first parts and then failed: those stay, one step.
void tell_part_written(const RunOutcome& outcome, int64_t count, JournalKind journal) {
    std::string first = "Only " + grouped_number(outcome.written) + " of " + grouped_number(count) +
                        " bytes could be written.";
    char reason[100];
    snprintf(reason, sizeof reason, "(%s)", strerror(outcome.error_number));
    show_journal_error(journal, first.c_str(), reason,
                       "They are one undo step; the rest holds its old values.");
}

void tell_no_room(const RunOutcome& outcome, JournalKind journal) {
    // The %s is left in the text on purpose: journal_text gets it below, together with the kind of
    // journal.
    std::string needed = "It needs " + grouped_number(outcome.needed) + " bytes for %s and a copy;";
    std::string free = grouped_number(outcome.free) + " are free. Nothing was written.";
    std::string said = journal_text(needed.c_str(), journal);
    show_error("The disk has no room for this change's old values.", said.c_str(), free.c_str());
}

// A run ESC stopped says how far it got: the bytes before offset are written.
void tell_stopped(const RunOutcome& outcome, int64_t offset, int64_t count, const RunKind& kind) {
    const Window window{10, 9, 71, 16, "Stopped", colour::window};
    open_informing_window(window);
    std::string line =
        std::string("The ") + kind.noun + " was stopped after " + grouped_number(outcome.written) + " bytes";
    window.put(3, 2, line.c_str());
    char where[60];
    // Offset plus the bytes written is the first offset the run did not reach: 0x200 bytes written
    // from 0x100 on give "before offset 300".
    snprintf(where, sizeof where, ", before offset %llX.",
             static_cast<unsigned long long>(offset + outcome.written));
    line = "of " + grouped_number(count) + where;
    window.put(3, 3, line.c_str());
    window.put(3, 4, "What it wrote is one undo step.");
    close_on_enter(window);
}

// The progress window's clock, between the blocks of a long run.
bool run_goes_on(void* context, int64_t done, int64_t total) {
    return progress_goes_on(*static_cast<RunProgress*>(context), done, total);
}

// Picks the message by result. The count is what was asked for, not what was written, and chooses
// between the wording for one byte and for several.
void tell_failure(const RunOutcome& outcome, int64_t count, JournalKind journal) {
    // A run that got part way is told by how far it came, whatever ended it. The two results left
    // out have messages of their own below, about old values kept in the journal, which must not
    // be replaced by a count.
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
        // Two endings for one result: with the mend whole the message says just that nothing was
        // changed, otherwise also that edits must wait.
        case EditResult::journal_mended:
            tell_journal_mend(outcome.mend, journal,
                              outcome.mend.whole
                                  ? not_changed
                                  : (one ? "The byte was not changed; edits wait until it is back."
                                         : "The bytes were not changed; edits wait until it is back."));
            break;
        case EditResult::no_room: tell_no_room(outcome, journal); break;
        // commit_run returns before it calls here with either of these, so there is nothing to
        // tell.
        case EditResult::written:
        case EditResult::stopped: break;
    }
}

// The bytes of the run that lie on the page on screen, as the file now
// holds them; the painter draws their cells again. The painter paints the
// cursor's cell, and the cell it leaves, at every key: a byte typed or
// edited there needs no mark.
void copy_to_page(ViewState& view, int64_t offset, const RunBytes& source, int64_t count) {
    // The shortcut needs the bytes in memory; a source without them goes through run_bytes_at
    // below, even for a single byte at the cursor.
    if (count == 1 && offset == view.cursor_offset && source.bytes) {
        view.page.data[cursor_index(view)] = source.bytes[0];
        return;
    }
    int64_t page_start = view.page_start;
    // The run is cut to the part that lies on the page. With a page of 256 bytes from 0x100 and a
    // run of 32 bytes from 0xF0, from is 0x100 and to is 0x110: the source is read from its byte
    // 16 on, into page bytes 0 to 15.
    int64_t from = std::max(offset, page_start);
    int64_t to = std::min(offset + count, page_start + view.page.count);
    if (from >= to) return;
    run_bytes_at(source, from - offset, view.page.data.data() + (from - page_start),
                 static_cast<int32_t>(to - from));
    int32_t first = static_cast<int32_t>(from - page_start), last = static_cast<int32_t>(to - 1 - page_start);
    // A first past the last means no cells are marked. Otherwise the marks grow to one span over
    // the old and the new, so cells between two separate runs are drawn again as well.
    bool none = view.written_first > view.written_last;
    view.written_first = none ? first : std::min(view.written_first, first);
    view.written_last = none ? last : std::max(view.written_last, last);
}

}  // namespace

EditResult commit_run(Session& session, int64_t offset, const RunBytes& source, int64_t count,
                      const RunKind& kind, int64_t& written, RedoSteps redo, FileSync sync) {
    ViewState& view = session.view;
    Document& document = *view.document;
    // Counted before the write, so that the difference afterwards is the number of records this
    // run added, whether it ended well or not.
    int64_t records_before = journal_records(document.journal);
    // A run of one block is over before anyone could wait on it.
    RunProgress progress;
    RunWatch watch;
    if (count > run_block_bytes) {
        progress = start_progress(kind.title, kind.stoppable);
        // The watch keeps a pointer to the local progress, which therefore has to live until
        // write_run has returned. For a short run both stay as they were constructed.
        watch = {run_goes_on, &progress};
    }
    RunOutcome outcome = write_run(document, offset, source, count, watch, sync);
    // Ended before any message window is opened further down.
    end_progress(progress);
    written = outcome.written;
    int64_t records_kept = journal_records(document.journal) - records_before;
    // A run that left three records pushes a single 3, which makes them one step. One that failed
    // before leaving a record adds no step, and the changes still to redo are kept.
    if (records_kept > 0) {
        session.undo.records.push_back(records_kept);
        if (redo == RedoSteps::dropped) forget_redo(session.undo);
    }
    if (outcome.result == EditResult::written || outcome.result == EditResult::stopped) {
        // Takes outcome.written and not count, since a stopped run left the rest of its range in
        // the file unchanged.
        copy_to_page(view, offset, source, outcome.written);
        view.no_changes = 0;
        if (outcome.result == EditResult::stopped) tell_stopped(outcome, offset, count, kind);
        return outcome.result;
    }
    // After a failure the journal decides: no_changes is cleared only if it holds a record.
    if (journal_has_record(document.journal)) view.no_changes = 0;
    tell_failure(outcome, count, document.journal.kind);
    // A shortened page would leave the cursor on a byte that is gone.
    if (outcome.result != EditResult::file_shortened) show_page_from_file(session);
    return outcome.result;
}

EditResult commit_run(Session& session, int64_t offset, const uint8_t* bytes, int64_t count, RedoSteps redo,
                      FileSync sync) {
    RunBytes source;
    source.bytes = bytes;
    int64_t written;
    // The default RunKind cannot be stopped by ESC. The number of bytes written is dropped here,
    // so a caller who needs it uses the other form.
    return commit_run(session, offset, source, count, RunKind{}, written, redo, sync);
}

bool sync_typed_bytes(Session& session) {
    Document& document = *session.view.document;
    // Read before sync_bytes, so the message speaks of the bytes that were waiting, whatever the
    // call does to this field.
    int64_t count = document.unsynced_bytes;
    if (sync_bytes(document)) return true;
    // errno is picked up before any window is drawn, as later calls could overwrite it.
    tell_failure({EditResult::unconfirmed, errno}, count, document.journal.kind);
    return false;
}

// Makes no undo step and leaves the page buffer alone. The caller notes the journal's record count
// before the first batch and hands it to end_change_of_runs after the last, which joins the
// records of all batches.
RunOutcome commit_batch(Session& session, const std::vector<FileRun>& runs, const RunBytes& source,
                        Told told) {
    Document& document = *session.view.document;
    RunOutcome outcome = write_runs(document, runs, source);
    if (journal_has_record(document.journal)) session.view.no_changes = 0;
    // With Told::later the outcome goes back untold, and the caller has to pass it to
    // tell_batch_failure itself.
    if (outcome.result != EditResult::written && told == Told::now) tell_batch_failure(session, outcome);
    return outcome;
}

void tell_batch_failure(const Session& session, const RunOutcome& outcome) {
    // Many bytes, none of them told apart: the messages of a run.
    tell_failure(outcome, 2, session.view.document->journal.kind);
}

void end_change_of_runs(Session& session, int64_t records_before, RedoSteps redo) {
    int64_t records = journal_records(session.view.document->journal) - records_before;
    // A change that recorded nothing must not leave an empty step, nor cost the user what can
    // still be redone.
    if (records <= 0) return;
    session.undo.records.push_back(records);
    if (redo == RedoSteps::dropped) forget_redo(session.undo);
}

Next write_at_cursor(Session& session, const RunBytes& source, int64_t count) {
    int64_t offset = session.view.cursor_offset;
    const Document& document = *session.view.document;
    // The room is found by subtraction, so a huge count cannot overflow a sum. With the cursor at
    // 240 in a file of 256 bytes, 16 bytes fit and 17 are refused.
    if (document.read_only || count == 0 || count > document.size - offset) {
        beep(20);
        return Next::stay;
    }
    // Asked before anything is written; when the journal is not ready, file and cursor stay as
    // they are.
    if (!journal_ready(session)) return Next::stay;
    int64_t written;
    EditResult result = commit_run(session, offset, source, count, a_paste, written);
    if (result != EditResult::written && result != EditResult::stopped) return after_failed_run(result);
    // Reached when the run was stopped before its first byte went in: there is no new place to
    // land on, so the page is read again instead.
    if (written == 0) return show_page_from_file(session);
    // A paste that fills the file to its end would land past it: 16 bytes from 240 give 256, which
    // is held to 255, the last byte.
    return land_on(session, std::min(offset + written, document.size - 1), Landing::jump);
}
