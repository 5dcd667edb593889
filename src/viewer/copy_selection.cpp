// copy_selection: keeps the selected bytes for pasting, read from the file,
// and hands them to the terminal's clipboard as hexadecimal text.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/type_ahead.h"
#include "screen/error_window.h"
#include "viewer/commands.h"
#include "viewer/land_on.h"
#include "viewer/selected_range.h"

namespace {

// Terminals and tmux drop an OSC 52 string past about 100,000 bytes; the
// base64 of 32 KiB as hexadecimal digits stays below that.
constexpr int64_t largest_for_clipboard = 32 * 1024;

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

}  // namespace

Next copy_selection(Session& session) {
    SelectedRange range;
    if (!take_selection(session.view, "Nothing was copied.", range)) return Next::stay;
    std::vector<uint8_t> bytes(static_cast<size_t>(range.length));
    if (!read_run(*session.view.document, range.first, bytes.data(), static_cast<int32_t>(range.length))) {
        char reason[100];
        snprintf(reason, sizeof reason, "(%s)", strerror(errno));
        show_error("The selected bytes could not be read from the file.", reason, "Nothing was copied.");
        return Next::stay;
    }
    session.copied.bytes.swap(bytes);
    session.view.notice = Notice::copied;
    if (range.length <= largest_for_clipboard) console_set_clipboard(hex_text(session.copied.bytes));
    return end_selection(session);
}
