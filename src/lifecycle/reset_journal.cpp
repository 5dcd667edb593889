// reset_journal: once the user has answered the save prompt, the old records
// mean nothing, so the journal starts again empty.
#include "lifecycle/undo.h"

JournalResult reset_journal(OpenFiles& files) {
    delete_journal(files);
    JournalResult result = create_journal(files);
    if (result == JournalResult::ok) files.keep_journal = false;
    return result;
}
