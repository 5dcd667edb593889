// The windows that tell the user about the undo journal: the journal itself
// only reports what happened.
#pragma once

#include <string>

#include "document/document.h"
#include "journal/journal.h"

// Tells the user in an "Error" window why there is no journal, and that
// editing is off until one can be made.
void tell_no_journal(JournalResult result, JournalKind journal);
// Tells the user, when a journal left by an earlier run was moved aside,
// how many changes it holds, its new name, the file they belong to and how
// to undo them; then whether the disk did not confirm the new name.
void tell_moved_journal(const MovedJournal& moved);
// Tells the user, when something outside had changed pemrod.dat, what it
// was and whether it is whole again; last_line, if any, says what followed.
void tell_journal_mend(const JournalMend& mend, JournalKind journal, const char* last_line = nullptr);
// Says what playback could not do; the journal then stays, and is kept on
// quitting, because its records are the only copy of the old bytes.
void tell_discard_trouble(const DiscardResult& result, JournalKind journal);
// The file the user sees is not the one open: its old bytes stay in the
// journal, to be put back with --undo into whatever now has that name.
void tell_file_replaced(const Document& document);
// text, a format in which %s stands for the journal, with the journal of
// this kind named there: pemrod.dat, or pemrod64.dat for a file past 2 GiB.
std::string journal_text(const char* text, JournalKind journal);
// An "Error" window of first, reason and last (each but first may be null):
// first and last are journal_text's formats, reason is shown as it is.
void show_journal_error(JournalKind journal, const char* first, const char* reason,
                        const char* last = nullptr);
