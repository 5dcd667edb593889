// The undo journal pemrod.dat: one 5-byte record per edit, the offset (32-bit,
// least significant byte first) and the byte's previous value.
#pragma once

#include "viewer/session.h"

constexpr const char* journal_name = "pemrod.dat";
constexpr int journal_record_size = 5;

enum class JournalResult { ok, cannot_create, in_use };

// Creates pemrod.dat in the current directory, empty, as journal_stream, and
// holds an exclusive lock on it while it is open. Only a regular file of the
// user's own with no other name is ever emptied: a link, a directory, a FIFO,
// a device, someone else's file or the target itself is cannot_create. A
// journal locked by another running program is in_use, and left untouched.
JournalResult create_journal(OpenFiles& files);
// Deletes pemrod.dat, if it is still the file we hold, then closes it.
void delete_journal(OpenFiles& files);
