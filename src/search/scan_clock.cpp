// scan_goes_on: the percentage a long scan shows in its window, and ESC.
#include "search/scan_clock.h"

#include <algorithm>

#include "console/backend.h"
#include "console/console.h"
#include "console/keys.h"
#include "search/search_window.h"

namespace {

// The clock is read once a block, which costs nothing against the block.
constexpr int quiet_ms = 200, look_every_ms = 50, show_every_ms = 250;

// Keys other than ESC are dropped, as keys typed during a scan always were.
bool escape_pressed() {
    while (key_waiting())
        if (read_key() == key::escape) return true;
    return false;
}

}  // namespace

ScanClock start_scan_clock(PatternWindow window) {
    int64_t start = console_backend()->now_ms();
    return {window, start + quiet_ms, start + quiet_ms};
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
