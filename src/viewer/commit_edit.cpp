// commit_edit: the common end of an edit in either pane. The undo record is
// on disk before the byte is written, so a crash at any point leaves a
// journal that puts the file back.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "lifecycle/undo.h"
#include "screen/error_window.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

struct EditOutcome {
    EditResult result;
    int error_number;
};

EditOutcome failed(EditResult result) {
    return {result, errno};
}

bool write_all(int fd, const uint8_t* bytes, size_t length, off_t at) {
    while (length > 0) {
        ssize_t put = pwrite(fd, bytes, length, at);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        bytes += put;
        length -= static_cast<size_t>(put);
        at += put;
    }
    return true;
}

bool sync_file(int fd) {
    int synced;
    do synced = fdatasync(fd);
    while (synced != 0 && errno == EINTR);
    return synced == 0;
}

bool read_byte(int fd, off_t at, uint8_t& value) {
    ssize_t got;
    do got = pread(fd, &value, 1, at);
    while (got < 0 && errno == EINTR);
    if (got == 1) return true;
    if (got == 0) errno = EIO;
    return false;
}

// False when the name the file was opened by now leads elsewhere or nowhere:
// an edit would then go into a file nobody can see any more.
bool still_named(const OpenFiles& files, const struct stat& target) {
    if (files.accepted_path.empty()) return true;
    struct stat named;
    if (stat(files.accepted_path.c_str(), &named) != 0) return false;
    return named.st_dev == target.st_dev && named.st_ino == target.st_ino;
}

// The end of the last whole record: a piece of a record left by a crash or
// by another program is cut off, or every later record would be misread.
bool journal_end(int journal, off_t& end) {
    struct stat status;
    if (fstat(journal, &status) != 0) return false;
    end = status.st_size / journal_record_size * journal_record_size;
    return end == status.st_size || ftruncate(journal, end) == 0;
}

EditOutcome write_edit(const OpenFiles& files, int32_t offset, uint8_t new_value) {
    if (files.journal_stream < 0) return {EditResult::no_journal, 0};
    struct stat target;
    if (fstat(files.target_stream, &target) != 0) return failed(EditResult::read_failed);
    if (!still_named(files, target)) return {EditResult::file_replaced, 0};
    if (offset >= target.st_size) return {EditResult::file_shortened, 0};
    // The file, not the page buffer, says what the byte holds now.
    uint8_t previous;
    if (!read_byte(files.target_stream, offset, previous)) return failed(EditResult::read_failed);
    off_t end;
    if (!journal_end(files.journal_stream, end)) return failed(EditResult::journal_failed);
    uint8_t record[journal_record_size];
    encode_record({static_cast<uint32_t>(offset), previous}, record);
    if (!write_all(files.journal_stream, record, sizeof record, end) || !sync_file(files.journal_stream)) {
        EditOutcome outcome = failed(EditResult::journal_failed);
        ftruncate(files.journal_stream, end);
        return outcome;
    }
    if (!write_all(files.target_stream, &new_value, 1, offset)) {
        EditOutcome outcome = failed(EditResult::target_failed);
        // The byte never changed, so its record would undo nothing.
        ftruncate(files.journal_stream, end);
        return outcome;
    }
    if (!sync_file(files.target_stream)) return failed(EditResult::unconfirmed);
    return {EditResult::written, 0};
}

bool journal_has_record(const OpenFiles& files) {
    struct stat status;
    return files.journal_stream >= 0 && fstat(files.journal_stream, &status) == 0 &&
           status.st_size >= journal_record_size;
}

void tell_failure(const EditOutcome& outcome) {
    char reason[100];
    snprintf(reason, sizeof reason, "(%s)", strerror(outcome.error_number));
    switch (outcome.result) {
        case EditResult::no_journal:
            show_error("There is no pemrod.dat to keep the old value in.", "The byte was not changed.");
            break;
        case EditResult::file_replaced:
            show_error("The file has been replaced or deleted since it was opened.",
                       "The byte was not changed.");
            break;
        case EditResult::file_shortened:
            show_error("The file has been shortened since it was opened; this byte is gone.",
                       "Nothing was written: Pemrod never changes the file's length.");
            break;
        case EditResult::read_failed:
            show_error("The byte could not be read from the file.", reason, "The byte was not changed.");
            break;
        case EditResult::journal_failed:
            show_error("The old value could not be recorded in pemrod.dat.", reason,
                       "The byte was not changed.");
            break;
        case EditResult::target_failed:
            show_error("The byte could not be written to the file.", reason, "The file holds its old value.");
            break;
        case EditResult::unconfirmed:
            show_error("The disk did not confirm the new byte.", reason,
                       "Its old value is kept in pemrod.dat.");
            break;
        case EditResult::written: break;
    }
}

// After a failure the page shows what the file holds, not what was typed.
void show_file_as_it_is(Session& session) {
    ViewState& view = session.view;
    load_page(session, 256 * view.page_number);
    show_view_page(view);
    view.page_redrawn = 1;
}

}  // namespace

EditResult commit_edit(Session& session, uint8_t new_value) {
    ViewState& view = session.view;
    EditOutcome outcome = write_edit(session.files, view.cursor_offset, new_value);
    if (outcome.result == EditResult::written) {
        view.page.data[cursor_index(view)] = new_value;
        view.no_changes = 0;
        move_right(session);
        return outcome.result;
    }
    if (journal_has_record(session.files)) view.no_changes = 0;
    tell_failure(outcome);
    // A shortened page would leave the cursor on a byte that is gone.
    if (outcome.result != EditResult::file_shortened) show_file_as_it_is(session);
    return outcome.result;
}
