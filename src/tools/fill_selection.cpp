// fill_selection: writes a byte, or a pattern of up to 16 repeated, over the
// whole selection as one change; the pattern is typed in hexadecimal in the
// Hexadecimal pane and as text in the Ascii pane, as a search's is.
#include <cstdio>
#include <vector>

#include "console/type_ahead.h"
#include "screen/error_window.h"
#include "search/search.h"
#include "search/search_window.h"
#include "tools/tools.h"
#include "viewer/commit_run.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/selected_range.h"

namespace {

std::vector<uint8_t> repeated_pattern(const uint8_t* pattern, int length, int64_t count) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) bytes[i] = pattern[i % length];
    return bytes;
}

}  // namespace

Next fill_selection(Session& session) {
    ViewState& view = session.view;
    SelectedRange range;
    if (session.view.document->read_only) {
        beep(20);
        return Next::stay;
    }
    if (!take_selection(view, "Nothing was filled.", range)) return Next::stay;
    PatternWindow window = view.pane == 0 ? PatternWindow::hex : PatternWindow::ascii;
    open_fill_window(window, range.length);
    LastSearch pattern;  // the field's bytes; the search keeps its own
    if (read_pattern(window, pattern) == DialogEnd::quit) return Next::stay;
    close_search_window(window);
    if (!journal_ready(session)) return Next::stay;
    std::vector<uint8_t> bytes = repeated_pattern(pattern.pattern, pattern.pattern_length, range.length);
    EditResult result = commit_run(session, range.first, bytes.data(), range.length);
    if (result != EditResult::written) return after_failed_run(result);
    return end_selection(session);
}
