// file_identity: which file the document is, and whether its name still
// leads to it.
#include <sys/stat.h>

#include "document/document.h"

bool target_still_named(const Document& document) {
    if (document.accepted_path.empty()) return true;
    struct stat open_file, named;
    if (fstat(document.descriptor, &open_file) != 0 || stat(document.accepted_path.c_str(), &named) != 0)
        return false;
    return same_file(open_file, named);
}

JournalIdentity identity_of(const Document& document) {
    struct stat status;
    if (document.descriptor < 0 || fstat(document.descriptor, &status) != 0) return {};
    return identity_of(status, document.accepted_path);
}
