// fill_selection: writes a byte, or a pattern of up to 16 repeated, over the
// whole selection as one change; the pattern is typed in hexadecimal in the
// Hexadecimal pane and as text in the Ascii pane, as a search's is.
#include "console/type_ahead.h"
#include "screen/error_window.h"
#include "search/search.h"
#include "search/search_window.h"
#include "tools/tools.h"
#include "viewer/commit_run.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/selected_range.h"

Next fill_selection(Session& session) {
    ViewState& view = session.view;
    SelectedRange range;
    if (session.view.document->read_only) {
        beep(20);
        return Next::stay;
    }
    if (!take_selection(view, range)) return Next::stay;
    PatternWindow window = view.pane == 0 ? PatternWindow::hex : PatternWindow::ascii;
    open_fill_window(window, range.length);
    LastSearch pattern;  // the field's bytes; the search keeps its own
    if (read_pattern(window, pattern) == DialogEnd::quit) return Next::stay;
    close_search_window(window);
    if (!journal_ready(session)) return Next::stay;
    RunBytes source;
    source.pattern = pattern.pattern;
    source.pattern_length = pattern.pattern_length;
    int64_t written;
    EditResult result = commit_run(session, range.first, source, range.length, a_fill, written);
    if (result != EditResult::written && result != EditResult::stopped) return after_failed_run(result);
    return end_selection(session);
}
