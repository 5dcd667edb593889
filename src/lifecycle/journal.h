// The undo journal pemrod.dat: one 5-byte record per edit, the offset (32-bit,
// least significant byte first) and the byte's previous value.
#pragma once

#include "viewer/session.h"

constexpr const char* journal_name = "pemrod.dat";
constexpr int journal_record_size = 5;

enum class JournalResult { ok, cannot_create, in_use };

// Creates pemrod.dat in the current directory, empty, as journal_stream.
JournalResult create_journal(OpenFiles& files);
// Closes journal_stream and deletes pemrod.dat.
void delete_journal(OpenFiles& files);
