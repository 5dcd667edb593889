// copy_selection: keeps the selected bytes for pasting, read from the file
// into a file of their own beside the journal, and hands a short copy to
// the terminal's clipboard as hexadecimal text.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/type_ahead.h"
#include "document/document.h"
#include "screen/error_window.h"
#include "viewer/commands.h"
#include "viewer/land_on.h"
#include "viewer/run_progress.h"
#include "viewer/selected_range.h"

namespace {

// Terminals and tmux drop an OSC 52 string past about 100,000 bytes; the
// base64 of 32 KiB as hexadecimal digits stays below that.
constexpr int64_t largest_for_clipboard = 32 * 1024;
constexpr int32_t block_bytes = run_block_bytes;

std::string hex_text(const std::vector<uint8_t>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * bytes.size());
    for (uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

enum class CopyEnd { copied, stopped, unreadable, not_kept };

// The range into copy, a block at a time; a long one shows how far it has got.
CopyEnd copy_range(const Session& session, const SelectedRange& range, SpillFile& copy) {
    // Under -r nothing goes beside the file: the copy goes where temporary files go.
    const char* tmp = getenv("TMPDIR");
    const char* directory = !session.view.document->read_only ? "." : tmp && *tmp ? tmp : "/tmp";
    RunProgress progress;
    bool long_copy = range.length > block_bytes;
    if (long_copy) progress = start_progress("Copying", true);
    uint8_t block[block_bytes];
    CopyEnd end = CopyEnd::copied;
    for (int64_t done = 0; done < range.length;) {
        int32_t length = static_cast<int32_t>(std::min<int64_t>(block_bytes, range.length - done));
        if (!read_run(*session.view.document, range.first + done, block, length)) {
            end = CopyEnd::unreadable;
            break;
        }
        if (!spill_append(copy, block, length, directory)) {
            end = CopyEnd::not_kept;
            break;
        }
        done += length;
        if (long_copy && done < range.length && !progress_goes_on(progress, done, range.length)) {
            end = CopyEnd::stopped;
            break;
        }
    }
    int error_number = errno;
    end_progress(progress);
    errno = error_number;
    return end;
}

void tell_not_copied(CopyEnd end, int error_number) {
    char reason[100];
    snprintf(reason, sizeof reason, "(%s)", strerror(error_number));
    if (end == CopyEnd::unreadable)
        show_error("The selected bytes could not be read from the file.", reason, "Nothing was copied.");
    else if (end == CopyEnd::not_kept)
        show_error("The selected bytes could not be kept for pasting.", reason, "Nothing was copied.");
}

}  // namespace

Next copy_selection(Session& session) {
    SelectedRange range;
    if (!take_selection(session.view, range)) return Next::stay;
    int64_t free;
    if (!session.view.document->read_only && range.length > block_bytes &&
        !disk_has_room(range.length, free)) {
        std::string needed =
            "Keeping them for pasting needs " + grouped_number(range.length) + " bytes on disk;";
        std::string left = grouped_number(free) + " are free. Nothing was copied.";
        show_error("The disk has no room for a copy of the selected bytes.", needed.c_str(), left.c_str());
        return Next::stay;
    }
    // A copy that does not come whole leaves the one before.
    SpillFile copy;
    CopyEnd end = copy_range(session, range, copy);
    int error_number = errno;
    if (end != CopyEnd::copied) {
        close_spill(copy);
        tell_not_copied(end, error_number);
        return end == CopyEnd::stopped ? end_selection(session) : Next::stay;
    }
    close_spill(session.copied.bytes);
    session.copied.bytes = copy;
    session.view.notice = Notice::copied;
    if (range.length <= largest_for_clipboard) {
        std::vector<uint8_t> bytes(static_cast<size_t>(range.length));
        if (spill_read(copy, 0, bytes.data(), static_cast<int32_t>(range.length)))
            console_set_clipboard(hex_text(bytes));
    }
    return end_selection(session);
}
