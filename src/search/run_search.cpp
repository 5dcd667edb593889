// run_search: scans for the last pattern, reports in the open pattern window
// and puts the cursor on a match.
#include "screen/console.h"
#include "screen/informing_window.h"
#include "screen/main_screen.h"
#include "screen/show_page.h"
#include "search/find_pattern.h"
#include "search/search.h"
#include "search/search_window.h"
#include "viewer/movement.h"

namespace {

int32_t scan_file(const Session& session, int kind) {
    const LastSearch& last = session.last_search;
    bool rough = kind == input_kind::ascii && session.settings.case_mode == 1;
    return find_pattern(last.pattern, last.pattern_length, rough, session.settings.start_mode,
                        session.view.cursor_offset, session.files.file_size, session.files.target_stream);
}

void show_result(int kind, bool found) {
    put_enter_legend(search_window(kind), search_window_layout(kind).enter_col);
    show_search_message(found ? "Okay found it" : "Nothing found");
}

// On the same page the restored screen still shows it, and the loop head
// moves the highlight from prev_row, prev_col; on another page prev_row and
// prev_col name the new cell, so that repaint is covered by the highlight.
void place_cursor(Session& session, int kind, int32_t match) {
    ViewState& view = session.view;
    int32_t old_offset = view.cursor_offset;
    int32_t old_page = view.page_number;
    view.page_number = match / 256;
    view.prev_col = view.cursor_col;
    view.prev_row = view.cursor_row;
    view.cursor_row = (match - 256 * view.page_number) / 16;
    view.cursor_col = match - 256 * view.page_number - 16 * view.cursor_row;
    view.line_number = 16 * view.page_number + view.cursor_row;
    view.cursor_offset = match;
    load_page(session, 256 * view.page_number);
    close_search_window(kind);
    if (view.page_number != old_page) {
        view.prev_col = view.cursor_col;
        view.prev_row = view.cursor_row;
        show_page(view.page.count, view.cursor_offset, view.page.data, view.cursor_col, view.cursor_row);
    }
    update_position(view.cursor_offset, old_offset, session.files.file_size);
    view.page_redrawn = 0;
}

}  // namespace

void run_search(Session& session, int kind) {
    show_search_message("Searching ...");
    int32_t match = scan_file(session, kind);
    beep(20);
    show_result(kind, match != no_match);
    wait_for_enter();
    if (match == no_match)
        close_search_window(kind);
    else
        place_cursor(session, kind, match);
}
