// Writing one edited byte through to the target file, with its undo record.
#pragma once

#include <cstdint>

#include "journal/journal.h"
#include "session/session.h"
#include "viewer/command.h"
#include "viewer/commit_run.h"

// Writes new_value at cursor_offset as a run of one byte, then moves the
// cursor on. A failure is told in an "Error" window, and the page is read
// again so that it shows what the file holds. Returns what changed, for the
// key loop.
Next commit_edit(Session& session, uint8_t new_value);

// An edit that no journal records could never be taken back, so without one
// no edit, typing or paste starts: a journal that can be made again is made,
// one changed from outside is made whole, and a failure is told. True when
// the journal is ready for records.
bool journal_ready(Session& session);
// Tells the user that the page's bytes could not all be read, and clears
// the page's read_error: the cells not read are blank, never made up.
void tell_unreadable_page(Session& session);
