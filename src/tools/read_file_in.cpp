// read_file_in: writes a file's bytes over the file edited from the cursor
// on, as one change through the journal, never past its end.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/type_ahead.h"
#include "files/regular_file.h"
#include "files/spill_file.h"
#include "screen/page_geometry.h"
#include "tools/file_name_window.h"
#include "tools/named_file.h"
#include "tools/tools.h"
#include "viewer/commit_run.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/run_progress.h"

namespace {

constexpr const char* title = "Read a file in";
constexpr RunKind a_read_in{"Reading in", "read-in", true};

std::string what_is_read(const ViewState& view) {
    char from[24];
    snprintf(from, sizeof from, "%0*llx", page_geometry().hex_digits,
             static_cast<long long>(view.cursor_offset));
    int64_t room = view.document->size - view.cursor_offset;
    return std::string("Over the bytes from ") + from + " on, " + grouped_number(room) + " to the end";
}

// Why the file open as source cannot be read in, or null when it can.
const char* refusal(const RegularFile& source, int64_t room) {
    if (source.status.st_size == 0) return "File is empty";
    if (source.status.st_size > room) return "File runs past the end";
    return nullptr;
}

// The file named, open for reading, once it may be read in; false on ESC.
bool choose_file(const Session& session, RegularFile& source) {
    int64_t room = session.view.document->size - session.view.cursor_offset;
    open_file_name_window(title, what_is_read(session.view).c_str());
    for (;;) {
        std::string name;
        if (!read_file_name(title, name)) return false;
        struct stat status;
        NamedFile found = look_at_name(session, name, true, status);
        // The file edited, or its journal, would change under the reading.
        if (found != NamedFile::regular) {
            refuse_file_name(title, named_file_refusal(found));
            continue;
        }
        // Opened without waiting: a FIFO put there since the look is refused.
        source = open_regular(name.c_str(), O_RDONLY);
        const char* why = source.check == OpenCheck::not_regular ? "Not a regular file"
                          : source.check != OpenCheck::ok        ? "File cannot be opened"
                                                                 : refusal(source, room);
        if (!why) break;
        if (source.fd >= 0) close(source.fd);
        refuse_file_name(title, why);
    }
    close_file_name_window(title);
    return true;
}

}  // namespace

Next read_file_in(Session& session) {
    if (session.view.document->read_only) {
        beep(20);
        return Next::stay;
    }
    RegularFile source;
    if (!choose_file(session, source)) return Next::stay;
    Next next = Next::stay;
    if (journal_ready(session)) {
        // Read a block at a time from where it lies, as a spill file is.
        SpillFile bytes{source.fd, source.status.st_size};
        RunBytes from_file;
        from_file.spill = &bytes;
        int64_t written;
        EditResult result =
            commit_run(session, session.view.cursor_offset, from_file, bytes.size, a_read_in, written);
        next = result == EditResult::written || result == EditResult::stopped ? show_page_from_file(session)
                                                                              : after_failed_run(result);
    }
    close(source.fd);
    return next;
}
