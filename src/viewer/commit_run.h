// Writing a run of bytes over the file, each with its undo record, as one
// step that step undo takes back whole, and telling what went wrong.
#pragma once

#include <cstdint>

#include "session/session.h"
#include "viewer/command.h"

// Whether a change made again by step redo keeps the changes still to redo.
enum class RedoSteps { dropped, kept };

// What the run is, for the window that shows how far a long one has got:
// its title, the noun its messages use, and whether ESC stops it.
struct RunKind {
    const char* title = "Writing";
    const char* noun = "change";
    bool stoppable = false;
};
constexpr RunKind a_fill{"Filling", "fill", true};
constexpr RunKind a_paste{"Pasting", "paste", true};
constexpr RunKind a_redo{"Redoing", "redo", false};

// Writes count bytes over the view's document from offset (write_run of
// document/, the one way bytes are written): one undo step takes the whole
// run back, and what could be redone is dropped. A run that lasts shows how
// far it has got, and one that stops (ESC, or a failure past its first
// part) keeps what it wrote as one step and says how far it got. The page
// buffer takes the bytes that are on it. A failure is told in an "Error"
// window and the page is read again. The caller refuses a run past the end
// of the file and moves the cursor. written is how many bytes of the run
// are now in the file. Typed bytes leave the file's own sync for later
// (FileSync::later, then sync_typed_bytes).
EditResult commit_run(Session& session, int64_t offset, const RunBytes& source, int64_t count,
                      const RunKind& kind, int64_t& written, RedoSteps redo = RedoSteps::dropped,
                      FileSync sync = FileSync::now);
// The same for a few bytes in memory, which never stop part way.
EditResult commit_run(Session& session, int64_t offset, const uint8_t* bytes, int64_t count,
                      RedoSteps redo = RedoSteps::dropped, FileSync sync = FileSync::now);

// Waits for the disk to hold the bytes typed and not yet synced, telling
// the user in an "Error" window when it did not confirm them; false then.
bool sync_typed_bytes(Session& session);

// A change of many runs, such as a replace of every match, is written a
// batch of runs at a time (write_runs); a failure is told in an "Error"
// window when told, else by tell_batch_failure once the caller's own
// window is closed. Then every record written since the journal held
// records_before becomes one undo step.
enum class Told { now, later };
RunOutcome commit_batch(Session& session, const std::vector<FileRun>& runs, const RunBytes& source,
                        Told told);
void tell_batch_failure(const Session& session, const RunOutcome& outcome);
void end_change_of_runs(Session& session, int64_t records_before, RedoSteps redo = RedoSteps::dropped);

// A paste: count bytes over the file from the cursor on, as one change,
// the cursor landing after the last byte written (the last byte of the
// file has no after). Under -r, with nothing to write, or with more than
// the rest of the file holds, one beep and nothing is written.
Next write_at_cursor(Session& session, const RunBytes& source, int64_t count);

// What a run that was not written leaves for the key loop: the page read
// again with the cursor where it was, or, in a file shortened, nothing.
inline Next after_failed_run(EditResult result) {
    return result == EditResult::file_shortened ? Next::stay : Next::held;
}
