// replace_all: puts bytes typed in the last search's notation in place of
// every match from the cursor to the end: counted first, asked, then
// written as one undo step. Matches never overlap: the scan goes on after
// the bytes of each match it takes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/error_window.h"
#include "screen/informing_window.h"
#include "screen/question_window.h"
#include "search/find_pattern.h"
#include "search/replacement.h"
#include "search/scan_progress.h"
#include "search/search.h"
#include "search/search_window.h"
#include "viewer/commit_run.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/run_progress.h"

namespace {

struct Matches {
    const uint8_t* pattern;
    int length;
    bool rough;
    int64_t from;  // the cursor
};

Matches matches_of(const Session& session) {
    const LastSearch& last = session.last_search;
    return {last.pattern, last.pattern_length, rough_search(session), session.view.cursor_offset};
}

void show_count_progress(void* context, int percent) {
    show_search_progress(*static_cast<PatternWindow*>(context), percent);
}

// How many matches lie from the cursor on, shown in the open window; -1 on
// ESC, -2 when the file would not be read.
int64_t count_matches(const Session& session, const Matches& matches, PatternWindow window) {
    show_search_message(window, "Counting ...");
    ScanProgress progress{show_count_progress, &window};
    ScanWatch watch = start_scan_progress(progress);
    int64_t count = 0;
    for (int64_t at = matches.from;;) {
        int64_t found =
            find_from(matches.pattern, matches.length, matches.rough, at, *session.view.document, &watch);
        if (found == no_match) return count;
        if (found == scan_stopped) return -1;
        if (found == read_failed) return -2;
        ++count;
        at = found + matches.length;
    }
}

bool replace_agreed(int64_t count) {
    std::string text =
        "Replace " + grouped_number(count) + (count == 1 ? " match (y/n) ?" : " matches (y/n) ?");
    return agreed({{18, 10, 63, 16, "Replace all", colour::alert}, text.c_str()});
}

// The progress window's clock between the scan's blocks; from is where the
// scan of this batch began, as an offset from the cursor.
struct WriteClock {
    RunProgress progress;
    int64_t from = 0, total = 0;
};

bool write_goes_on(void* context, int64_t done, int64_t) {
    WriteClock& clock = *static_cast<WriteClock*>(context);
    return progress_goes_on(clock.progress, clock.from + done, clock.total);
}

enum class Replaced { all, stopped, unreadable, failed };

struct ReplaceEnd {
    Replaced how = Replaced::all;
    int64_t count = 0;  // matches replaced
    int error_number = 0;
    RunOutcome failure{EditResult::written, 0};
};

// Scans and writes a batch of matches at a time until the end, ESC or a failure.
ReplaceEnd replace_matches(Session& session, const Matches& matches, const LastSearch& replacement) {
    const Document& document = *session.view.document;
    RunBytes source;
    source.pattern = replacement.pattern;
    source.pattern_length = replacement.pattern_length;
    WriteClock clock{start_progress("Replacing", true), 0, document.size - matches.from};
    ScanWatch watch{write_goes_on, &clock};
    ReplaceEnd end;
    std::vector<FileRun> batch;
    for (int64_t at = matches.from; end.how == Replaced::all;) {
        batch.clear();
        while (batch.size() < runs_per_batch) {
            clock.from = at - matches.from;
            int64_t found = find_from(matches.pattern, matches.length, matches.rough, at, document, &watch);
            if (found < 0) {
                if (found == scan_stopped) end.how = Replaced::stopped;
                if (found == read_failed) end = {Replaced::unreadable, end.count, errno};
                at = -1;
                break;
            }
            batch.push_back({found, matches.length});
            at = found + matches.length;
        }
        // What was found before an ESC is written: all before it is replaced.
        if (!batch.empty()) {
            end.failure = commit_batch(session, batch, source, Told::later);
            if (end.failure.result != EditResult::written) {
                end.how = Replaced::failed;
                break;
            }
        }
        end.count += static_cast<int64_t>(batch.size());
        if (at < 0) break;
    }
    end_progress(clock.progress);
    if (end.how == Replaced::failed) tell_batch_failure(session, end.failure);
    return end;
}

void tell_replaced(const ReplaceEnd& end, int64_t counted) {
    const Window window{
        14, 10, 67, 16, end.how == Replaced::stopped ? "Stopped" : "Replaced", colour::window};
    open_informing_window(window);
    std::string line = grouped_number(end.count);
    if (end.how == Replaced::stopped) line += " of " + grouped_number(counted);
    line += (end.how == Replaced::stopped ? counted : end.count) == 1 ? " match was replaced."
                                                                      : " matches were replaced.";
    window.put(3, 2, line.c_str());
    window.put(3, 3, "One undo takes them all back.");
    close_on_enter(window);
}

void tell_unreadable(const ReplaceEnd& end) {
    char reason[80];
    snprintf(reason, sizeof reason, "(%s)", strerror(end.error_number));
    std::string replaced = "The " + grouped_number(end.count) + " matches before it were replaced.";
    show_error("The file could not be read to the end of the replace.", reason, replaced.c_str());
}

// The room on the disk for every match's records, asked before any.
bool room_for(const Session& session, int64_t count, int length) {
    int64_t needed = room_for_change(session.view.document->journal, count * length), free;
    if (disk_has_room(needed, free)) return true;
    std::string first = "The disk has no room for the old values of " + grouped_number(count) + " matches:";
    std::string second = grouped_number(needed) + " bytes are needed, " + grouped_number(free) + " are free.";
    show_error(first.c_str(), second.c_str(), "Nothing was replaced.");
    return false;
}

// The count and the question, the pattern window open; 0 when nothing is
// to be written.
int64_t matches_agreed(const Session& session, const Matches& matches, PatternWindow window) {
    int64_t count = count_matches(session, matches, window);
    if (count == 0) {
        beep(20);
        put_search_legend(window, "ENTER continue");
        show_search_message(window, "Nothing found");
        wait_for_enter();
    }
    close_search_window(window);
    if (count == -2)
        show_error("The file could not be read to the end of the count.", "Nothing was replaced.");
    if (count <= 0 || !replace_agreed(count) || !room_for(session, count, matches.length)) return 0;
    return count;
}

}  // namespace

Next replace_all(Session& session) {
    if (!replace_allowed(session)) return Next::stay;
    LastSearch replacement;
    PatternWindow window;
    if (!read_replacement(session, true, replacement, window)) return Next::stay;
    Matches matches = matches_of(session);
    int64_t count = matches_agreed(session, matches, window);
    if (count == 0 || !journal_ready(session)) return Next::stay;
    int64_t records_before = journal_records(session.view.document->journal);
    ReplaceEnd end = replace_matches(session, matches, replacement);
    end_change_of_runs(session, records_before);
    if (end.how == Replaced::unreadable) tell_unreadable(end);
    if (end.how == Replaced::all || end.how == Replaced::stopped) tell_replaced(end, count);
    // The cursor stays where the replace began.
    return show_page_from_file(session);
}
