// run_search: scans for the last pattern, reports in the open pattern window
// and puts the cursor on a match.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/backend.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/error_window.h"
#include "screen/informing_window.h"
#include "screen/page_geometry.h"
#include "screen/put_number.h"
#include "screen/window.h"
#include "search/find_pattern.h"
#include "search/search.h"
#include "search/search_window.h"
#include "viewer/land_on.h"

namespace {

// A scan that runs long shows how far it has got, after about a fifth of a
// second and then a few times a second, and looks for ESC between blocks;
// the clock is read once a block, which costs nothing against the block.
constexpr int quiet_ms = 200, look_every_ms = 50, show_every_ms = 250;

struct ScanClock {
    PatternWindow window;
    int64_t next_look_ms;
    int64_t next_show_ms;
    int percent = 0;  // the last shown
};

// Keys other than ESC are dropped, as keys typed during a scan always were.
bool escape_pressed() {
    while (key_waiting())
        if (read_key() == key::escape) return true;
    return false;
}

bool scan_goes_on(void* context, int64_t done, int64_t total) {
    ScanClock& clock = *static_cast<ScanClock*>(context);
    int64_t now = console_backend()->now_ms();
    if (now < clock.next_look_ms) return true;
    clock.next_look_ms = now + look_every_ms;
    if (now >= clock.next_show_ms) {
        clock.next_show_ms = now + show_every_ms;
        clock.percent = total > 0 ? static_cast<int>(std::min<int64_t>(99, done * 100 / total)) : 0;
        show_search_progress(clock.window, clock.percent);
        console_present();
    }
    return !escape_pressed();
}

// What a scan came to: the match or why there is none, whether it wrapped
// to find it, and, stopped, how far it had got.
struct ScanEnd {
    int64_t match;
    bool wrapped;
    int64_t reached;
};

ScanEnd scan_file(const Session& session, PatternWindow window, ScanClock& clock) {
    const LastSearch& last = session.last_search;
    bool rough =
        notation_of(window) == InputKind::ascii && session.settings.case_mode == CaseMode::unspecific;
    int64_t start = console_backend()->now_ms();
    clock = {window, start + quiet_ms, start + quiet_ms};
    ScanWatch watch{scan_goes_on, &clock};
    Wrap wrap{session.settings.wrap};
    int64_t match = find_pattern(last.pattern, last.pattern_length, rough, session.settings.start_mode,
                                 session.view.cursor_offset, *session.view.document, &watch, &wrap);
    return {match, wrap.wrapped, watch.reached};
}

constexpr Window stopped_window{22, 10, 59, 16, "Search stopped", colour::window};

void tell_stopped_search(PatternWindow window, int percent, int64_t reached) {
    close_search_window(window);
    open_informing_window(stopped_window);
    char where[40];
    snprintf(where, sizeof where, "The search was stopped at %d%%.", percent);
    stopped_window.put(3, 2, where);
    // The offset in the digits the header gives the cursor's.
    stopped_window.put(3, 3, "It had reached offset ");
    put_number(reached, page_geometry().hex_digits, 16);
    con_print(".");
    stopped_window.put(3, 4, "The cursor stays where it was.");
    close_on_enter(stopped_window);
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
    ScanClock clock;
    ScanEnd end = scan_file(session, window, clock);
    int error_number = errno;
    if (end.match == scan_stopped) {
        tell_stopped_search(window, clock.percent, end.reached);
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
