// reset_journal: once the user has answered the save prompt, the old records
// mean nothing, so the journal starts again empty.
#include "lifecycle/undo.h"
#include "screen/error_window.h"

JournalResult reset_journal(OpenFiles& files) {
    delete_journal(files);
    JournalResult result = create_journal(files);
    if (result == JournalResult::ok) files.keep_journal = false;
    return result;
}

void tell_no_journal(JournalResult result) {
    show_error(result == JournalResult::in_use ? "pemrod.dat is in use by another program."
                                               : "pemrod.dat cannot be created in this directory.",
               "Without it no change could be undone, so editing is off.",
               "Edits are taken again once pemrod.dat can be created here.");
}
