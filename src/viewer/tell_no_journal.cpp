// tell_no_journal: the "Error" window for a journal that cannot be made, shown
// where editing would need one.
#include "screen/error_window.h"
#include "viewer/edit.h"

void tell_no_journal(JournalResult result) {
    show_error(result == JournalResult::in_use ? "pemrod.dat is in use by another program."
                                               : "pemrod.dat cannot be created in this directory.",
               "Without it no change could be undone, so editing is off.",
               "Edits are taken again once pemrod.dat can be created here.");
}
