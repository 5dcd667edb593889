// What a name the user typed for a save or a read-in leads to, judged by
// device and inode, never by the name alone.
#pragma once

#include <sys/stat.h>

#include <string>

#include "session/session.h"

enum class NamedFile {
    absent,       // nothing by that name
    regular,      // a regular file none of the others
    not_regular,  // a directory, a FIFO, a device (or, unfollowed, a link)
    the_target,   // the file being edited
    a_journal,    // an undo journal: this run's, or one kept by another
    in_use,       // locked by another running Pemrod
    unknown,      // it could not be looked at (errno says why)
};

// Looks at name, through a symbolic link when follow; status is what it
// found there.
NamedFile look_at_name(const Session& session, const std::string& name, bool follow, struct stat& status);
// The line a refusal of one of those is told in.
const char* named_file_refusal(NamedFile what);
