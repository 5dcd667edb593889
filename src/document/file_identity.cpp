// file_identity: which file the document is, and whether its name still
// leads to it.
#include <sys/stat.h>

#include <cerrno>

#include "document/document.h"

namespace {

bool named_is(const Document& document, const struct stat& open_file) {
    if (document.accepted_path.empty()) return true;
    struct stat named;
    return stat(document.accepted_path.c_str(), &named) == 0 && same_file(open_file, named);
}

}  // namespace

bool target_still_named(const Document& document) {
    if (document.accepted_path.empty()) return true;
    struct stat open_file;
    return fstat(document.descriptor, &open_file) == 0 && named_is(document, open_file);
}

// One look at the open file serves both questions: this runs before every
// byte typed.
RunCheck check_run(const Document& document, int64_t offset, int64_t count) {
    struct stat target;
    if (fstat(document.descriptor, &target) != 0) return RunCheck::unreadable;
    if (!named_is(document, target)) return RunCheck::replaced;
    if (offset + count > target.st_size) return RunCheck::shortened;
    return RunCheck::fits;
}

RunOutcome check_outcome(RunCheck check) {
    switch (check) {
        case RunCheck::fits: break;
        case RunCheck::unreadable: return {EditResult::read_failed, errno};
        case RunCheck::replaced: return {EditResult::file_replaced, 0};
        case RunCheck::shortened: return {EditResult::file_shortened, 0};
    }
    return {EditResult::written, 0};
}

JournalIdentity identity_of(const Document& document) {
    struct stat status;
    if (document.descriptor < 0 || fstat(document.descriptor, &status) != 0) return {};
    return identity_of(status, document.accepted_path);
}
