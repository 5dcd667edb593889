// Writing one edited byte through to the target file, with its undo record.
#pragma once

#include <cstdint>

#include "journal/journal.h"
#include "session/session.h"
#include "viewer/command.h"

enum class EditResult {
    written,         // record and byte both on disk; the cursor moved on
    no_journal,      // no journal is open to take the record
    file_replaced,   // the path no longer names the file that is open
    file_shortened,  // the cursor's byte is past the file's present end
    read_failed,     // the byte's present value could not be read
    journal_failed,  // the record could not be appended; nothing changed
    target_failed,   // the byte could not be written; nothing changed
    unconfirmed,     // the byte was written but the disk did not confirm it
    journal_mended,  // pemrod.dat had been changed from outside; nothing written
};

// Records the byte's present value in the journal, then writes new_value at
// cursor_offset and moves the cursor on. A failure is told in an "Error"
// window, and the page is read again so that it shows what the file holds.
// Returns what changed, for the key loop.
Next commit_edit(Session& session, uint8_t new_value);

// Tells the user that the page's bytes could not all be read, and clears
// the page's read_error: the cells not read are blank, never made up.
void tell_unreadable_page(Session& session);
