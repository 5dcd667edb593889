// run_progress: the window that tells how far a long fill, paste, copy,
// undo or redo has got, and the ESC that stops the ones that can stop.
#include "viewer/run_progress.h"

#include <algorithm>
#include <cstdio>

#include "console/backend.h"
#include "console/console.h"
#include "console/keys.h"
#include "screen/window.h"

namespace {

// Paces a progress window by the console's millisecond clock. A caller keeps one RunProgress:
// start_progress sets its clock, progress_goes_on asks progress_due between blocks whether to
// return at once, look for ESC or repaint first, and end_progress closes the window if it came up.
// The shown flag makes the window open once and close once.
constexpr int quiet_ms = 200, look_every_ms = 50, show_every_ms = 250;

Window progress_window(const char* title) {
    // Wide enough for two counts of up to 1 TiB.
    return Window{13, 10, 66, 14, title, colour::window};
}

void show(const RunProgress& progress, int64_t done, int64_t total) {
    Window window = progress_window(progress.title);
    if (!progress.shown) {
        window.open();
        if (progress.stoppable) window.put_legend("ESC stop");
    }
    char line[64];
    // Held at 99, so the line never claims the end while work goes on: 512 of 2048 gives 25, and a
    // total of zero gives 0 rather than a division by zero.
    int percent = total > 0 ? static_cast<int>(std::min<int64_t>(99, done * 100 / total)) : 0;
    snprintf(line, sizeof line, "%s of %s bytes  %2d%%", grouped_number(done).c_str(),
             grouped_number(total).c_str(), percent);
    char padded[52];
    snprintf(padded, sizeof padded, "%-49s", line);
    set_attr(colour::window);
    window.put(3, 2, padded);
    console_present();
}

// Keys other than ESC are dropped: nothing else is taken while it runs.
bool escape_pressed() {
    bool escape = false;
    // Reads until no key waits, so an ESC typed behind other keys still counts.
    while (key_waiting())
        if (read_key() == key::escape) escape = true;
    return escape;
}

}  // namespace

std::string grouped_number(int64_t number) {
    std::string digits = std::to_string(number), text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits left, this one included: 1234567 has 6 left at i = 1 and 3 at i = 4,
        // which gives 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

ProgressClock start_progress_clock() {
    int64_t now = console_backend()->now_ms();
    // Both times are equal, so the first call past the quiet spell is a show, not a bare look.
    return {now + quiet_ms, now + quiet_ms};
}

ProgressDue progress_due(ProgressClock& clock) {
    int64_t now = console_backend()->now_ms();
    if (now < clock.next_look_ms) return ProgressDue::nothing;
    // Set from now rather than from the time missed, so a slow block is not followed by a burst of
    // looks.
    clock.next_look_ms = now + look_every_ms;
    if (now < clock.next_show_ms) return ProgressDue::look;
    clock.next_show_ms = now + show_every_ms;
    return ProgressDue::show;
}

RunProgress start_progress(const char* title, bool stoppable) {
    RunProgress progress;
    progress.title = title;
    progress.stoppable = stoppable;
    progress.clock = start_progress_clock();
    return progress;
}

bool progress_goes_on(RunProgress& progress, int64_t done, int64_t total) {
    ProgressDue due = progress_due(progress.clock);
    if (due == ProgressDue::nothing) return true;
    if (due == ProgressDue::show) {
        show(progress, done, total);
        progress.shown = true;
    }
    if (!progress.stoppable) return true;
    if (escape_pressed()) progress.stopped = true;
    return !progress.stopped;
}

void end_progress(RunProgress& progress) {
    if (progress.shown) progress_window(progress.title).close();
    progress.shown = false;
}
