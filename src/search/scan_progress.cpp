// start_scan_progress: the clock a long scan reads once a block, which
// costs nothing against the block.
#include "search/scan_progress.h"

#include <algorithm>
#include <cstdio>

#include "console/backend.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/keys.h"
#include "screen/informing_window.h"
#include "screen/page_geometry.h"
#include "screen/put_number.h"
#include "screen/window.h"

namespace {

// Keys other than ESC are dropped, as keys typed during a scan always were.
bool escape_pressed() {
    while (key_waiting())
        if (read_key() == key::escape) return true;
    return false;
}

bool scan_goes_on(void* context, int64_t done, int64_t total) {
    ScanProgress& progress = *static_cast<ScanProgress*>(context);
    ProgressDue due = progress_due(progress.clock);
    if (due == ProgressDue::nothing) return true;
    if (due == ProgressDue::show) {
        progress.percent = total > 0 ? static_cast<int>(std::min<int64_t>(99, done * 100 / total)) : 0;
        progress.show(progress.context, progress.percent);
        console_present();
    }
    return !escape_pressed();
}

}  // namespace

ScanWatch start_scan_progress(ScanProgress& progress) {
    progress.clock = start_progress_clock();
    progress.percent = 0;
    return {scan_goes_on, &progress};
}

void tell_scan_stopped(int percent, int64_t reached) {
    constexpr Window stopped_window{22, 10, 59, 16, "Search stopped", colour::window};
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
