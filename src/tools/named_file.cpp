// look_at_name: the refusals a save and a read-in share.
#include "tools/named_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/regular_file.h"
#include "journal/journal.h"

namespace {

// Both numbers are needed, as an inode number is unique only within its device. A hard link or
// another path to the same file matches too.
bool same_inode(const struct stat& status, uint64_t device, uint64_t inode) {
    return static_cast<uint64_t>(status.st_dev) == device && static_cast<uint64_t>(status.st_ino) == inode;
}

// Without an open journal the descriptor is negative and nothing matches. fstat asks the
// descriptor itself, so the answer holds even if the journal was renamed.
bool is_open_journal(const Journal& journal, const struct stat& status) {
    struct stat open_journal;
    return journal.stream >= 0 && fstat(journal.stream, &open_journal) == 0 &&
           same_inode(status, open_journal.st_dev, open_journal.st_ino);
}

// A journal another run left, or one moved aside, names its file in an
// attribute of its own: its records are the only copy of those old bytes.
bool names_a_file(const std::string& name) {
    // A file that cannot be opened for reading counts as no journal here.
    RegularFile file = open_regular(name.c_str(), O_RDONLY);
    if (file.check != OpenCheck::ok) return false;
    bool kept = kept_identity(file.fd).known;
    close(file.fd);
    return kept;
}

}  // namespace

// The order decides the answer: the edited file is told apart before the journal and lock checks,
// and only a regular file gets that far. Without follow, a symbolic link is itself looked at and
// comes out as not_regular. status is filled in unless the result is absent or unknown.
NamedFile look_at_name(const Session& session, const std::string& name, bool follow, struct stat& status) {
    int looked = follow ? stat(name.c_str(), &status) : lstat(name.c_str(), &status);
    // A followed link whose target is gone also gives ENOENT, hence absent.
    if (looked != 0) return errno == ENOENT ? NamedFile::absent : NamedFile::unknown;
    if (!S_ISREG(status.st_mode)) return NamedFile::not_regular;
    const Document& document = *session.view.document;
    JournalIdentity target = identity_of(document);
    if (target.known && same_inode(status, target.device, target.inode)) return NamedFile::the_target;
    if (is_open_journal(document.journal, status) || names_a_file(name)) return NamedFile::a_journal;
    if (locked_by_another(name.c_str())) return NamedFile::in_use;
    return NamedFile::regular;
}

const char* named_file_refusal(NamedFile what) {
    switch (what) {
        case NamedFile::not_regular: return "Not a regular file";
        case NamedFile::the_target: return "That is the file being edited";
        case NamedFile::a_journal: return "That is an undo journal";
        case NamedFile::in_use: return "File is in use";
        case NamedFile::unknown: return "File cannot be looked at";
        case NamedFile::absent: return "File not found";
        // No refusal belongs to a regular file, so it gets the empty string below.
        case NamedFile::regular: break;
    }
    return "";
}
