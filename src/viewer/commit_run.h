// Writing a run of bytes over the file, each with its undo record, as one
// step that step undo takes back whole.
#pragma once

#include <cstdint>

#include "session/session.h"
#include "viewer/command.h"

enum class EditResult {
    written,         // records and bytes all on disk
    no_journal,      // no journal is open to take the records
    file_replaced,   // the path no longer names the file that is open
    file_shortened,  // the run reaches past the file's present end
    read_failed,     // the bytes' present values could not be read
    journal_failed,  // the records could not be appended; nothing changed
    target_failed,   // the bytes could not be written; nothing changed
    target_mixed,    // the bytes could not all be written, nor the old ones put back
    unconfirmed,     // the bytes were written but the disk did not confirm them
    journal_mended,  // pemrod.dat had been changed from outside; nothing written
};

// Whether a change made again by step redo keeps the changes still to redo.
enum class RedoSteps { dropped, kept };

// Writes count bytes over the file from offset: the old bytes go into the
// journal first, synced once, then the new ones, synced once; one undo step
// takes the whole run back, and what could be redone is dropped. The page
// buffer takes the bytes that are on it. A failure is told in an "Error"
// window and the page is read again; records left on disk by a failure
// still make a step. The caller refuses a run past the end of the file and
// moves the cursor. count is 1 to 2^31 - 1: the whole run's old bytes are
// read at once, and files/ reads and writes in 32-bit lengths.
EditResult commit_run(Session& session, int64_t offset, const uint8_t* bytes, int64_t count,
                      RedoSteps redo = RedoSteps::dropped);

// A paste: count bytes over the file from the cursor on, as one change,
// the cursor landing after the last byte written (the last byte of the
// file has no after). Under -r, with nothing to write, or with more than
// the rest of the file holds, one beep and nothing is written.
Next write_at_cursor(Session& session, const uint8_t* bytes, int64_t count);

// What a run that was not written leaves for the key loop: the page read
// again with the cursor where it was, or, in a file shortened, nothing.
inline Next after_failed_run(EditResult result) {
    return result == EditResult::file_shortened ? Next::stay : Next::held;
}
