// open_document: a file becomes a document, opened with the checks a run
// needs (or --undo's), and closed again on the way out.
#include <fcntl.h>
#include <unistd.h>

#include "document/document.h"
#include "files/regular_file.h"

namespace {

TargetCheck check_read_only(const std::string& name) {
    RegularFile file = open_regular(name.c_str(), O_RDONLY);
    if (file.check != OpenCheck::ok) return TargetCheck::not_found;
    close(file.fd);
    return TargetCheck::read_only;
}

void take(Document& document, const RegularFile& file) {
    document.descriptor = file.fd;
    document.size = static_cast<int64_t>(file.status.st_size);
    document.journal.kind = journal_kind_for(document.size);
}

}  // namespace

TargetCheck open_target(const std::string& name, int64_t largest_size, Document& document) {
    // Viewing only, a file that cannot be written is as good as any.
    RegularFile file = open_regular(name.c_str(), document.read_only ? O_RDONLY : O_RDWR);
    if (file.check == OpenCheck::cannot_open && !document.read_only) return check_read_only(name);
    if (file.check != OpenCheck::ok) return TargetCheck::not_found;
    // Two runs on one file would each journal the other's bytes, and undo
    // them in the wrong order. A viewer takes no lock, so that it never
    // keeps an editor out.
    if (!document.read_only && !lock_file(file.fd)) {
        close(file.fd);
        return TargetCheck::in_use;
    }
    // Compared as off_t: a size past 32 bits must not wrap into range.
    off_t size = file.status.st_size;
    if (size <= 0 || size > largest_size) {
        close(file.fd);
        if (size > 0) document.refused_size = size;
        return size <= 0 ? TargetCheck::too_small : TargetCheck::too_large;
    }
    take(document, file);
    return TargetCheck::accepted;
}

UndoTargetCheck open_undo_target(const std::string& name, Document& document, int& error_number) {
    RegularFile file = open_regular(name.c_str(), O_RDWR);
    error_number = file.error_number;
    if (file.check == OpenCheck::cannot_open) return UndoTargetCheck::cannot_open;
    if (file.check == OpenCheck::not_regular) return UndoTargetCheck::not_regular;
    if (!lock_file(file.fd)) {
        close(file.fd);
        return UndoTargetCheck::in_use;
    }
    take(document, file);
    document.accepted_path = name;
    return UndoTargetCheck::opened;
}

OtherCheck open_other(const std::string& name, Document& document, int& error_number) {
    RegularFile file = open_regular(name.c_str(), O_RDONLY);
    error_number = file.error_number;
    if (file.check == OpenCheck::cannot_open) return OtherCheck::cannot_open;
    if (file.check != OpenCheck::ok) {
        error_number = 0;
        return OtherCheck::not_regular;
    }
    document.read_only = true;
    document.descriptor = file.fd;
    document.size = static_cast<int64_t>(file.status.st_size);
    document.accepted_path = name;
    return OtherCheck::opened;
}

void close_document(Document& document) {
    if (document.descriptor >= 0) close(document.descriptor);
    document.descriptor = -1;
}
