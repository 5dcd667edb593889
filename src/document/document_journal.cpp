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
    // The look comes before every edit; the identity, a path looked up, is
    // asked for only when the journal has to be mended.
    JournalFound found = look_at_journal(journal);
    if (found == JournalFound::intact) return {};
    return mend_journal(journal, found, identity_of(document));
}
