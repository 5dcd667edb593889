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

// The most bytes taken from the keys waiting into one run; the keys past
// them wait for the next.
constexpr int most_waiting_bytes = 4096;

// What keys already waiting type one after another, byte after byte from
// the cursor on: up to room bytes into bytes, and the keys they take, which
// are read.
// Only keys whose one effect is to write the next byte count: the first of
// any other kind ends them, and it and the rest wait to be read in turn.
struct WaitingBytes {
    int bytes = 0;
    int keys = 0;
};
// In typing mode: pairs of hexadecimal digits in pane 0, characters in pane 1.
WaitingBytes typed_bytes_waiting(int pane, int room, uint8_t* bytes);
// Enter edits: Enter, one or two hexadecimal digits and Enter in pane 0;
// Enter and a character in pane 1.
WaitingBytes enter_edits_waiting(int pane, int room, uint8_t* bytes);

// An edit that no journal records could never be taken back, so without one
// no edit, typing or paste starts: a journal that can be made again is made,
// one changed from outside is made whole, and a failure is told. True when
// the journal is ready for records.
bool journal_ready(Session& session);
// Tells the user that the page's bytes could not all be read, and clears
// the page's read_error: the cells not read are blank, never made up.
void tell_unreadable_page(Session& session);
