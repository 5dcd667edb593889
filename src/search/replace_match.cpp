// replace_match: puts bytes typed in the last search's notation in place of
// the match under the cursor, as one change of the match's own length.
#include "console/type_ahead.h"
#include "screen/error_window.h"
#include "search/find_pattern.h"
#include "search/replacement.h"
#include "search/search.h"
#include "search/search_window.h"
#include "viewer/commit_run.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"

Next replace_match(Session& session) {
    if (!replace_allowed(session)) return Next::stay;
    const LastSearch& last = session.last_search;
    if (!matches_at_offset(last.pattern, last.pattern_length, rough_search(session),
                           session.view.cursor_offset, *session.view.document)) {
        show_error("The cursor is not on a match of the last search.", "Find one with F2 or F3 first.");
        return Next::stay;
    }
    LastSearch replacement;
    PatternWindow window;
    if (!read_replacement(session, false, replacement, window)) return Next::stay;
    close_search_window(window);
    if (!journal_ready(session)) return Next::stay;
    EditResult result =
        commit_run(session, session.view.cursor_offset, replacement.pattern, replacement.pattern_length);
    if (result != EditResult::written) return after_failed_run(result);
    // The cursor stays on the bytes just put in, for F3 to go on from.
    return show_page_from_file(session);
}
