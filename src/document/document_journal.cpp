// document_journal: the journal's life, with the identity of the file it
// belongs to, which only this room can take from the open file.
#include "document/document.h"

JournalResult create_journal(Document& document, MovedJournal& moved) {
    return create_journal(document.journal, identity_of(document), moved);
}

JournalResult create_journal(Document& document) {
    MovedJournal moved;
    return create_journal(document, moved);
}

JournalResult reset_journal(Document& document, MovedJournal& moved) {
    return reset_journal(document.journal, identity_of(document), moved);
}

JournalMend make_journal_whole(Document& document) {
    Journal& journal = document.journal;
    if (journal.stream < 0) return {};
    JournalFound found = look_at_journal(journal);
    // The identity, a path looked up, is asked for only where a new
    // journal may be made: the look comes before every edit.
    return mend_journal(journal, found,
                        found == JournalFound::intact ? JournalIdentity{} : identity_of(document));
}
