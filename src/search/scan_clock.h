// How far a scan in an open pattern window has got, and the ESC that stops
// it: a search's, or a replace's count of its matches.
#pragma once

#include <cstdint>

#include "search/search_window.h"

// Shown after about a fifth of a second, then a few times a second.
struct ScanClock {
    PatternWindow window;
    int64_t next_look_ms;
    int64_t next_show_ms;
    int percent = 0;  // the last shown
};

ScanClock start_scan_clock(PatternWindow window);
// A ScanWatch's go_on, with a ScanClock as its context: false on ESC.
bool scan_goes_on(void* context, int64_t done, int64_t total);
