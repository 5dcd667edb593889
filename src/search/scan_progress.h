// How a long scan is watched: after about a fifth of a second it shows how
// far it has got a few times a second, and it looks for ESC between blocks.
#pragma once

#include <cstdint>

#include "search/find_pattern.h"
#include "viewer/run_progress.h"

struct ScanProgress {
    // Draws the percentage done, 0 to 99, in the scan's window.
    void (*show)(void* context, int percent);
    void* context;
    ProgressClock clock = {};
    int percent = 0;  // the last shown
};

// A watch for one scan, started now; progress must outlive the scan.
ScanWatch start_scan_progress(ScanProgress& progress);

// The window of a scan stopped by ESC: how far it got, and that the cursor
// stays.
void tell_scan_stopped(int percent, int64_t reached);
