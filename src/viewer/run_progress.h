// How far a long change has got, shown once it has run for about a fifth of
// a second, and ESC to stop the ones that can stop.
#pragma once

#include <cstdint>
#include <string>

// The clock a long change or scan reads once a block, which costs nothing
// against the block: quiet for about a fifth of a second, then a look for
// ESC a few times as often as a show of how far it has got.
struct ProgressClock {
    int64_t next_look_ms = 0;
    int64_t next_show_ms = 0;
};
enum class ProgressDue { nothing, look, show };
ProgressClock start_progress_clock();
// What is due now; a look or a show sets the next.
ProgressDue progress_due(ProgressClock& clock);

struct RunProgress {
    const char* title = " Writing ";  // of the window, " Fill " and the like
    bool stoppable = false;           // ESC stops it, and the legend says so
    ProgressClock clock = {};
    bool shown = false;
    bool stopped = false;  // ESC came
};

// Starts the clock for a change of that title.
RunProgress start_progress(const char* title, bool stoppable);
// Called between blocks: shows done of total when it is time, and false
// once ESC has stopped a change that can stop.
bool progress_goes_on(RunProgress& progress, int64_t done, int64_t total);
// Closes the window if it was shown.
void end_progress(RunProgress& progress);

struct Journal;
// Has a whole check of the journal, and its mend, show how far they have got
// when they run long; nothing stops them.
void show_journal_passes(Journal& journal);

// A count of bytes with a comma between thousands: 1,073,741,824.
std::string grouped_number(int64_t number);
