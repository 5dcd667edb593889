// run_search: scans for the last pattern, reports in the open pattern window
// and puts the cursor on a match.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/type_ahead.h"
#include "screen/error_window.h"
#include "screen/informing_window.h"
#include "screen/window.h"
#include "search/find_pattern.h"
#include "search/search.h"
#include "search/search_window.h"
#include "viewer/land_on.h"

namespace {

int64_t scan_file(const Session& session, int kind) {
    const LastSearch& last = session.last_search;
    bool rough = kind == input_kind::ascii && session.settings.case_mode == 1;
    return find_pattern(last.pattern, last.pattern_length, rough, session.settings.start_mode,
                        session.view.cursor_offset, session.files.file_size, session.files.target_stream);
}

void show_result(int kind, bool found) {
    put_enter_legend(search_window(kind), search_window_layout(kind).enter_col);
    show_search_message(found ? "Okay found it" : "Nothing found");
}

// The window closes between the landing and its drawing, so the drawing
// is not undone when the window puts back the cells it covered.
void place_cursor_on_match(Session& session, int kind, int64_t match) {
    Repaint repaint = place_cursor(session, match, Landing::hit);
    close_search_window(kind);
    show_landing(session, repaint);
}

// A search the file cut short found nothing that can be trusted: saying
// "Nothing found" would pass a failure off as an answer.
void tell_unreadable_search(int kind, int error_number) {
    close_search_window(kind);
    char reason[80];
    snprintf(reason, sizeof reason, "(%s)", strerror(error_number));
    show_error("The file could not be read to the end of the search.", reason,
               "The cursor stays where it was.");
}

}  // namespace

void run_search(Session& session, int kind) {
    show_search_message("Searching ...");
    int64_t match = scan_file(session, kind);
    int error_number = errno;
    beep(20);
    if (match == read_failed) {
        tell_unreadable_search(kind, error_number);
        return;
    }
    show_result(kind, match != no_match);
    wait_for_enter();
    if (match == no_match)
        close_search_window(kind);
    else
        place_cursor_on_match(session, kind, match);
}
