// The windows that tell the user about the undo journal: the journal itself
// only reports what happened.
#pragma once

#include <string>

#include "files/open_files.h"
#include "journal/journal.h"

// Tells the user in an "Error" window why there is no journal, and that
// editing is off until one can be made.
void tell_no_journal(JournalResult result, const char* journal);
// Tells the user, when a journal left by an earlier run was moved aside,
// how many changes it holds, its new name, the file they belong to and how
// to undo them; then whether the disk did not confirm the new name.
void tell_moved_journal(const MovedJournal& moved);
// Tells the user, when something outside had changed pemrod.dat, what it
// was and whether it is whole again; last_line, if any, says what followed.
void tell_journal_mend(const JournalMend& mend, const char* journal, const char* last_line = nullptr);
// Says what playback could not do; the journal then stays, and is kept on
// quitting, because its records are the only copy of the old bytes.
void tell_discard_trouble(const DiscardResult& result, const char* journal);
// The file the user sees is not the one open: its old bytes stay in the
// journal, to be put back with --undo into whatever now has that name.
void tell_file_replaced(const OpenFiles& files);
// A window's text with this run's journal named where it says pemrod.dat:
// a file past 2 GiB has pemrod64.dat instead.
std::string journal_said(const char* text, const char* journal);
// An "Error" window whose lines name this run's journal so.
void show_journal_error(const char* journal, const char* first, const char* second = nullptr,
                        const char* third = nullptr);
