// journal_ready: a journal to take the records of the change about to be
// typed, made anew if none is open, made whole if changed from outside.
#include "document/document.h"
#include "screen/journal_windows.h"
#include "viewer/edit.h"

bool journal_ready(Session& session) {
    Document& document = *session.view.document;
    if (document.journal.stream >= 0) {
        // Told on Enter, a journal changed from outside costs no typing.
        JournalMend mend = make_journal_whole(document);
        tell_journal_mend(mend, document.journal.kind, mend.whole ? nullptr : "Edits wait until it is back.");
        return mend.whole;
    }
    // The steps stood on the journal that is gone.
    forget_steps(session.undo);
    MovedJournal moved;
    JournalResult result = create_journal(document, moved);
    tell_moved_journal(moved);
    if (result == JournalResult::ok) return true;
    tell_no_journal(result, document.journal.kind);
    return false;
}
