// save_prompt: asks whether the changes stay; keeping empties the journal,
// discarding plays it back into the file first.
#include <cstdio>
#include <cstring>

#include "journal/journal.h"
#include "lifecycle/quit_prompt.h"
#include "screen/console.h"
#include "screen/error_window.h"
#include "screen/window.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

struct SaveLayout {
    int left = 4, top = 10, right = 77, bottom = 16;
};
constexpr SaveLayout layout;

void open_save_window() {
    box_window(window_op::open, layout.left, layout.top, layout.right, layout.bottom, "Save changes", 4, 14);
    move_to(68, 16);
    con_print("ESC quit");
    set_attr(0x4F);
    move_to(6, 12);
    con_print("Changes have been made to this file. Do you wish to keep changes(y/n)?");
    move_to(39, 14);
    con_print("( )");
    move_to(40, 14);
    con_print("y\b");
}

void close_save_window() {
    box_window(window_op::close, layout.left, layout.top, layout.right, layout.bottom, "", 0, 0);
}

void start_new_journal(Session& session) {
    session.view.no_changes = 1;
    MovedJournal moved;
    JournalResult result = reset_journal(session.files, moved);
    tell_moved_journal(moved);
    if (result != JournalResult::ok) tell_no_journal(result);
}

// Says what playback could not do; the journal then stays, and is kept on
// quitting, because its records are the only copy of the old bytes.
void tell_discard_trouble(const DiscardResult& result) {
    char text[4][80] = {};
    int count = 0;
    const size_t width = sizeof text[0];
    // Two problems at most, so that the reason and the last line always fit.
    if (result.failed > 0)
        snprintf(text[count++], width, "%ld byte%s could not be put back; the lowest is at offset %ld.",
                 static_cast<long>(result.failed), result.failed == 1 ? "" : "s",
                 static_cast<long>(result.lowest_failed));
    if (result.unreadable && count < 2)
        snprintf(text[count++], width, "pemrod.dat could not be read to its end.");
    if (result.unconfirmed && count < 2)
        snprintf(text[count++], width, "The disk did not confirm the restored bytes.");
    if (result.outside > 0 && count < 2)
        snprintf(text[count++], width, "%ld record%s past the end of the file: not applied.",
                 static_cast<long>(result.outside), result.outside == 1 ? " names a byte" : "s name bytes");
    if (result.partial_tail && count < 2)
        snprintf(text[count++], width, "pemrod.dat ends in a piece of a record: not applied.");
    if (result.failed > 0 || result.unreadable || result.unconfirmed)
        snprintf(text[count++], width, "(%s)", strerror(result.error_number));
    snprintf(text[count++], width, "pemrod.dat is kept: copy it before starting Pemrod here again.");
    const char* lines[4] = {text[0], text[1], text[2], text[3]};
    show_error_lines(lines, count);
}

void discard(Session& session) {
    ViewState& view = session.view;
    DiscardResult result = discard_changes(session.files);
    close_save_window();
    if (result.clean())
        start_new_journal(session);
    else
        session.files.keep_journal = true;
    load_page(session, 256 * view.page_number);
    show_view_page(view);
    view.page_redrawn = 1;
    if (!result.clean()) tell_discard_trouble(result);
}

}  // namespace

SaveAnswer save_prompt(Session& session) {
    open_save_window();
    uint8_t answer = read_yes_no();
    if (answer == 0x1B) {
        close_save_window();
        return SaveAnswer::escape;
    }
    if (answer != 0x0D) con_print("%c", answer);
    if (answer == 'n' || answer == 'N') {
        discard(session);
        return SaveAnswer::discard;
    }
    close_save_window();
    start_new_journal(session);
    return SaveAnswer::keep;
}
