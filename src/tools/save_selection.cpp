// save_selection: writes the selected bytes, or the whole file when nothing
// is selected, to a file of the user's naming, which never shows half of
// them: they go under a temporary name first and are renamed into place.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/colours.h"
#include "console/keys.h"
#include "files/file_io.h"
#include "files/new_file.h"
#include "screen/error_window.h"
#include "screen/informing_window.h"
#include "screen/page_geometry.h"
#include "screen/question_window.h"
#include "tools/file_name_window.h"
#include "tools/named_file.h"
#include "tools/tools.h"
#include "viewer/run_progress.h"

namespace {

// The window calls in choose_name all pass this same title, so the name window is opened, read,
// refused and closed under one heading.
constexpr const char* title = "Save to a file";
// Both the buffer's size and the most that one step copies: 150,000 bytes go as 65,536, 65,536 and
// 18,928.
constexpr int32_t block_bytes = 64 * 1024;

// Offsets in the viewed file; the last byte saved is first + length - 1.
struct SavedRange {
    int64_t first = 0;
    int64_t length = 0;
};

// Worked out once, before the name is asked for, so that the text in the window and the bytes
// written describe the same range.
SavedRange range_to_save(const ViewState& view) {
    if (!view.selection.active) return {0, view.document->size};
    return {selection_first(view.selection, view.cursor_offset),
            selection_length(view.selection, view.cursor_offset)};
}

// The last offset is inclusive, hence the - 1: 16 bytes from 100 hex read as 100 to 10f, padded
// with zeros to the page's digits. A selection must hold at least one byte, or the end would come
// out before the start.
std::string what_is_saved(const ViewState& view, const SavedRange& range) {
    if (!view.selection.active) return "The whole file, " + grouped_number(range.length) + " bytes";
    char from[24], to[24];
    int digits = page_geometry().hex_digits;
    snprintf(from, sizeof from, "%0*llx", digits, static_cast<long long>(range.first));
    snprintf(to, sizeof to, "%0*llx", digits, static_cast<long long>(range.first + range.length - 1));
    std::string bytes = range.length == 1 ? " byte" : " bytes";
    return "The " + grouped_number(range.length) + bytes + " from " + from + " to " + to;
}

constexpr Question replace_question{
    .window = {18, 10, 63, 16, "File exists", colour::alert},
    .text = "Replace the file there (y/n) ?",
};

// The name typed, once it may be written: absent, or a regular file the
// user agreed to replace (replace and mode then say so). False on ESC.
bool choose_name(const Session& session, const std::string& what, std::string& name, bool& replace,
                 mode_t& mode) {
    open_file_name_window(title, what.c_str());
    for (;;) {
        if (!read_file_name(title, name)) return false;
        struct stat status;
        // A link is refused rather than replaced by a file of its own.
        NamedFile found = look_at_name(session, name, false, status);
        if (found == NamedFile::absent) {
            replace = false;
            mode = new_file_mode();
            close_file_name_window(title);
            return true;
        }
        // The name window stays open here, so the loop asks again in it.
        if (found != NamedFile::regular) {
            refuse_file_name(title, named_file_refusal(found));
            continue;
        }
        // The name window makes way for the question; when the answer is no, it is opened again
        // below for another name.
        close_file_name_window(title);
        if (agreed(replace_question)) {
            replace = true;
            // Keeps the permission, set-ID and sticky bits and drops the file type: 0100644
            // becomes 0644.
            mode = status.st_mode & 07777;
            return true;
        }
        open_file_name_window(title, what.c_str());
    }
}

// Stopped stands apart from the two failures because write_file ends it without a message.
enum class Copied { whole, stopped, read_failed, write_failed };

// Returns with errno as the failing read or write left it, for write_file to report. The block is
// static, so two copies must not run at once.
Copied copy_bytes(const Document& document, const SavedRange& range, int fd) {
    static uint8_t block[block_bytes];
    RunProgress progress = start_progress("Saving", true);
    Copied copied = Copied::whole;
    // An empty range never enters the loop and counts as whole, which gives an empty file.
    for (int64_t done = 0; done < range.length;) {
        if (!progress_goes_on(progress, done, range.length)) {
            copied = Copied::stopped;
            break;
        }
        // The minimum is taken in 64 bits, as the rest may exceed an int32_t; after it the cast
        // loses nothing.
        int32_t length = static_cast<int32_t>(std::min<int64_t>(block_bytes, range.length - done));
        if (!read_run(document, range.first + done, block, length)) {
            copied = Copied::read_failed;
            break;
        }
        // The new file starts at 0, so only the read adds range.first.
        if (!write_all(fd, block, length, static_cast<off_t>(done))) {
            copied = Copied::write_failed;
            break;
        }
        done += length;
    }
    // Ending the progress display may change errno, so it is kept across that call.
    int error_number = errno;
    end_progress(progress);
    errno = error_number;
    return copied;
}

void tell_failure(const char* first, int error_number, const char* last = "No file was written.") {
    char reason[100];
    snprintf(reason, sizeof reason, "(%s)", strerror(error_number));
    show_error(first, reason, last);
}

void tell_saved(int64_t length, const std::string& name) {
    constexpr Window saved_window{14, 10, 67, 15, "Saved", colour::window};
    open_informing_window(saved_window);
    std::string text = grouped_number(length) + (length == 1 ? " byte went to" : " bytes went to");
    saved_window.put(3, 2, text.c_str());
    // The end of a long name is kept: one of 50 characters shows as three dots and its last 43, 46
    // in all.
    std::string shown = name.size() > 46 ? "..." + name.substr(name.size() - 43) : name;
    saved_window.put(3, 3, shown.c_str());
    close_on_enter(saved_window);
}

// Once started, the new file is either dropped or finished, never both.
void write_file(const Document& document, const SavedRange& range, const std::string& name, bool replace,
                mode_t mode) {
    NewFile file;
    if (!start_new_file(name, file)) {
        tell_failure("A file could not be made in that directory.", errno);
        return;
    }
    Copied copied = copy_bytes(document, range, file.fd);
    if (copied != Copied::whole) {
        // Taken before the drop, whose own calls may overwrite errno.
        int error_number = errno;
        drop_new_file(file);
        if (copied == Copied::read_failed)
            tell_failure("The bytes could not be read from the file.", error_number);
        else if (copied == Copied::write_failed)
            tell_failure("The bytes could not be written to the new file.", error_number);
        return;
    }
    switch (finish_new_file(file, mode, replace)) {
        case NewFileEnd::in_place: tell_saved(range.length, name); break;
        // A name that was free when chosen may have been taken during the copy; EEXIST tells that
        // case from other failures.
        case NewFileEnd::not_placed:
            if (errno == EEXIST)
                show_error("A file of that name was made meanwhile.", "No file was written.");
            else
                tell_failure("The new file could not be put in place.", errno);
            break;
        // The file already stands under its name here, so the usual last line would be untrue.
        case NewFileEnd::unconfirmed:
            tell_failure("The disk did not confirm the new file's name.", errno, "The file is in place.");
            break;
    }
}

}  // namespace

Next save_selection(Session& session) {
    const ViewState& view = session.view;
    SavedRange range = range_to_save(view);
    std::string name;
    bool replace = false;
    mode_t mode = 0;
    // ESC ends the command before any file is started.
    if (!choose_name(session, what_is_saved(view, range), name, replace, mode)) return Next::stay;
    write_file(*view.document, range, name, replace, mode);
    return Next::stay;
}
