// next_difference_key and previous_difference_key: Ctrl+N and Ctrl+P put
// the cursor on the next or the previous byte that differs from the file
// compared with, as a search puts it on a match.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "compare/compare.h"
#include "compare/difference_count.h"
#include "compare/find_difference.h"
#include "console/colours.h"
#include "console/console.h"
#include "screen/error_window.h"
#include "screen/informing_window.h"
#include "screen/page_geometry.h"
#include "search/scan_progress.h"
#include "viewer/land_on.h"

namespace {

constexpr Window looking_window{22, 10, 59, 16, "Compare", colour::window};
constexpr Window none_window{20, 10, 61, 16, "Compare", colour::window};

// A scan that ends within a fifth of a second shows no window at all.
struct Looking {
    bool shown = false;
};

void show_looking(void* context, int percent) {
    Looking& looking = *static_cast<Looking*>(context);
    if (!looking.shown) {
        looking_window.open();
        looking_window.put(3, 2, "Looking for a difference ...");
        looking_window.put_legend("ESC stop");
        looking.shown = true;
    }
    char text[8];
    snprintf(text, sizeof text, "%3d%%", percent);
    set_attr(colour::window);
    looking_window.put(3, 4, text);
}

void close_looking(const Looking& looking) {
    if (looking.shown) looking_window.close();
}

void tell_no_difference(bool forward) {
    open_informing_window(none_window);
    none_window.put(
        2, 3, forward ? "No difference found after the cursor." : "No difference found before the cursor.");
    close_on_enter(none_window);
}

void tell_no_comparison() {
    open_informing_window(none_window);
    none_window.put(3, 2, "There is no file to compare with:");
    none_window.put(3, 3, "Ctrl+O names one.");
    close_on_enter(none_window);
}

// A scan the files cut short found nothing that can be trusted.
void tell_unreadable(const DifferenceFound& found) {
    char reason[80];
    snprintf(reason, sizeof reason, "(%s)", strerror(found.error_number));
    show_error(found.in_other ? "The file compared with could not be read" : "The file could not be read",
               "to the end of the search.", reason, "The cursor stays where it was.");
}

// Whether the byte under the cursor differs, as the page shows it; -1
// when the page does not hold it.
int cursor_differs(const ViewState& view) {
    int index = cursor_index(view);
    const PageBuffer& other = *view.comparison.page;
    if (index >= view.page.count) return -1;
    return index >= other.count || other.data[index] != view.page.data[index];
}

// What the scan passed over goes into the count: the cursor's byte, as
// the page shows it, the bytes scanned and the one found.
void learn(Session& session, const CountBasis& basis, bool forward, int64_t found) {
    const ViewState& view = session.view;
    int64_t cursor = view.cursor_offset;
    int differs = cursor_differs(view);
    int64_t known[2];
    int count = 0;
    if (differs == 1) known[count++] = cursor;
    if (found >= 0) known[count++] = found;
    int64_t near = differs < 0 ? (forward ? cursor + 1 : cursor) : (forward ? cursor : cursor + 1);
    if (forward)
        learn_differences(session, basis, near, found >= 0 ? found + 1 : view.document->size, known, count);
    else
        learn_differences(session, basis, found >= 0 ? found : 0, near, known, count);
}

Next go_to_difference(Session& session, bool forward) {
    ViewState& view = session.view;
    if (!view.comparison.page) {
        tell_no_comparison();
        return Next::stay;
    }
    CountBasis basis = count_basis(session);
    Looking looking;
    ScanProgress progress{show_looking, &looking};
    ScanWatch watch = start_scan_progress(progress);
    const Document &file = *view.document, &other = session.compared.document;
    DifferenceFound found = forward ? next_difference(file, other, view.cursor_offset + 1, &watch)
                                    : previous_difference(file, other, view.cursor_offset - 1, &watch);
    if (found.offset == scan_stopped || found.offset == read_failed) {
        close_looking(looking);
        if (found.offset == scan_stopped)
            tell_scan_stopped(progress.percent, watch.reached);
        else
            tell_unreadable(found);
        return Next::stay;
    }
    learn(session, basis, forward, found.offset);
    if (found.offset == no_difference) {
        close_looking(looking);
        tell_no_difference(forward);
        return Next::stay;
    }
    Repaint repaint = place_cursor(session, found.offset, Landing::hit);
    close_looking(looking);
    return show_landing(session, repaint);
}

}  // namespace

Next next_difference_key(Session& session) {
    return go_to_difference(session, true);
}

Next previous_difference_key(Session& session) {
    return go_to_difference(session, false);
}
