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
#include "search/scan_progress.h"
#include "search/search.h"
#include "search/search_window.h"
#include "viewer/land_on.h"

namespace {

void show_progress(void* context, int percent) {
    show_search_progress(*static_cast<PatternWindow*>(context), percent);
}

// What a scan came to: the match or why there is none, whether it wrapped
// to find it, and, stopped, how far it had got.
struct ScanEnd {
    int64_t match;
    bool wrapped;
    int64_t reached;
};

ScanEnd scan_file(const Session& session, PatternWindow& window, ScanProgress& progress) {
    const LastSearch& last = session.last_search;
    bool rough =
        notation_of(window) == InputKind::ascii && session.settings.case_mode == CaseMode::unspecific;
    progress = {show_progress, &window};
    ScanWatch watch = start_scan_progress(progress);
    Wrap wrap{session.settings.wrap};
    int64_t match = find_pattern(last.pattern, last.pattern_length, rough, session.settings.start_mode,
                                 session.view.cursor_offset, *session.view.document, &watch, &wrap);
    return {match, wrap.wrapped, watch.reached};
}

void tell_stopped_search(PatternWindow window, int percent, int64_t reached) {
    close_search_window(window);
    tell_scan_stopped(percent, reached);
}

void show_result(PatternWindow window, const ScanEnd& end) {
    put_search_legend(window, "ENTER continue");
    const char* result = end.match == no_match ? "Nothing found"
                         : end.wrapped         ? "Found it, wrapped"
                                               : "Okay found it";
    show_search_message(window, result);
}

// The whole match shows in its look while the cursor stands on it.
Next place_cursor_on_match(Session& session, PatternWindow window, int64_t match) {
    close_search_window(window);
    Next next = land_on(session, match, Landing::hit);
    session.view.match = {match, session.last_search.pattern_length};
    return next;
}

// A search the file cut short found nothing that can be trusted: saying
// "Nothing found" would pass a failure off as an answer.
void tell_unreadable_search(PatternWindow window, int error_number) {
    close_search_window(window);
    char reason[80];
    snprintf(reason, sizeof reason, "(%s)", strerror(error_number));
    show_error("The file could not be read to the end of the search.", reason,
               "The cursor stays where it was.");
}

}  // namespace

Next run_search(Session& session, PatternWindow window) {
    show_search_message(window, "Searching ...");
    ScanProgress progress;
    ScanEnd end = scan_file(session, window, progress);
    int error_number = errno;
    if (end.match == scan_stopped) {
        tell_stopped_search(window, progress.percent, end.reached);
        return Next::stay;
    }
    beep(20);
    if (end.match == read_failed) {
        tell_unreadable_search(window, error_number);
        return Next::stay;
    }
    show_result(window, end);
    wait_for_enter();
    if (end.match != no_match) return place_cursor_on_match(session, window, end.match);
    close_search_window(window);
    return Next::stay;
}
