// The journal's life: created empty at start-up, deleted on quitting.
#include "lifecycle/journal.h"

#include <fcntl.h>
#include <unistd.h>

JournalResult create_journal(OpenFiles& files) {
    int fd = open(journal_name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return JournalResult::cannot_create;
    files.journal_stream = fd;
    return JournalResult::ok;
}

// A negative journal_stream means no journal is held, so nothing is unlinked. Storing -1 after the
// close makes a second call harmless to a reused descriptor.
void delete_journal(OpenFiles& files) {
    if (files.journal_stream < 0) return;
    unlink(journal_name);
    close(files.journal_stream);
    files.journal_stream = -1;
}
