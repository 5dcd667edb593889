// How far a long change has got, shown once it has run for about a fifth of
// a second, and ESC to stop the ones that can stop.
#pragma once

#include <cstdint>
#include <string>

struct RunProgress {
    const char* title = " Writing ";  // of the window, " Fill " and the like
    bool stoppable = false;           // ESC stops it, and the legend says so
    int64_t next_look_ms = 0;
    int64_t next_show_ms = 0;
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
