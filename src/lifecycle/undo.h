// Using the undo journal: its record layout, playing it back into the target
// file, and starting it afresh.
#pragma once

#include <cstdint>

#include "lifecycle/journal.h"

struct JournalRecord {
    uint32_t offset = 0;         // of the changed byte in the target file
    uint8_t previous_value = 0;  // what the byte held just before the change
};

// The 5 bytes on disk: offset least significant byte first, then the value.
void encode_record(const JournalRecord& record, uint8_t* bytes);
JournalRecord decode_record(const uint8_t* bytes);

// What became of playing the journal back.
struct DiscardResult {
    int32_t restored = 0;        // records written back
    int32_t failed = 0;          // records whose write failed
    int32_t lowest_failed = -1;  // the lowest offset among them
    int32_t outside = 0;         // records naming an offset past the file's end, not applied
    bool partial_tail = false;   // the journal ends in a piece of a record, not applied
    bool unreadable = false;     // the journal could not be read (wholly or from some record on)
    bool unconfirmed = false;    // the disk did not confirm the restored bytes
    int error_number = 0;        // errno of the last failure
    bool clean() const { return failed == 0 && outside == 0 && !partial_tail && !unreadable && !unconfirmed; }
};

// Writes each record's previous value back, newest record first, so every byte
// ends as it was before its first change. Uses only whole records and never
// writes outside the file.
DiscardResult discard_changes(OpenFiles& files);

// Deletes pemrod.dat and creates it anew, empty. A failure leaves no journal
// open (journal_stream -1).
JournalResult reset_journal(OpenFiles& files);
// Tells the user in an "Error" window why there is no journal, and that
// editing is off until one can be made.
void tell_no_journal(JournalResult result);
