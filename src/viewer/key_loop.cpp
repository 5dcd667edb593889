// The key loop and its key table: paint what changed, wait for a key, run its command.
#include "viewer/key_loop.h"

#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/main_screen.h"
#include "screen/page_geometry.h"
#include "screen/paint_view.h"
#include "screen/window.h"
#include "viewer/commands.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

// A key, its command and, for the keys the legend names, its name and
// label there; and where the key does it.
struct Binding {
    uint16_t code;
    Command command;
    const char* key_name = nullptr;
    const char* label = nullptr;
    KeyPlace place = KeyPlace::main_screen;
};

// The legend shows its keys in this order.
const Binding bindings[] = {
    {key::f1, switch_pane, "F1", "Mode"},
    {key::f2, search_command, "F2", "Search"},
    {key::f3, repeat_search, "F3", "Repeat"},
    {key::f4, show_status, "F4", "Status"},
    {key::f5, goto_percent, "F5", "Goto"},
    {key::f6, shell_command, "F6", "Shell"},
    {key::f7, show_help, "F7", "Help"},
    {key::escape, escape_command, "ESC", "Quit"},
    // Left out of the legend, which keeps its eight keys.
    {key::f8, goto_offset},
    {key::f9, show_values},
    {key::ctrl_space, mark_command},
    {key::ctrl_6, mark_command},
    {key::ctrl_k, copy_selection},
    {key::ctrl_y, paste_copied},
    {key::ctrl_f, fill_selection},
    {key::ctrl_o, compare_command},
    {key::ctrl_n, next_difference_key},
    {key::ctrl_p, previous_difference_key},
    {key::ctrl_z, stop_command},
    {key::enter, edit_byte},
    {key::insert, switch_typing},
    {key::paste, paste_bytes},
    {key::ctrl_u, undo_step},
    {key::ctrl_r, redo_step},
    {.code = key::home, .command = home_key, .place = KeyPlace::both},
    {.code = key::up, .command = move_up_key, .place = KeyPlace::both},
    {.code = key::page_up, .command = page_up_key, .place = KeyPlace::both},
    {.code = key::left, .command = move_left_key, .place = KeyPlace::both},
    {.code = key::right, .command = move_right_key, .place = KeyPlace::both},
    {.code = key::end, .command = end_key, .place = KeyPlace::both},
    {.code = key::down, .command = move_down_key, .place = KeyPlace::both},
    {.code = key::page_down, .command = page_down_key, .place = KeyPlace::both},
    // The values window's own keys, last: the main screen's are looked up
    // at every key.
    {.code = key::enter, .command = close_values, .place = KeyPlace::values_window},
    {.code = key::escape, .command = close_values, .place = KeyPlace::values_window},
};

// With the values window open, its own keys and the movement keys keep it;
// any other key closes it and does what it does on the main screen.
Command command_for(Session& session, uint16_t code) {
    if (session.kept_window.show) {
        Command kept = command_for_key(code, KeyPlace::values_window);
        if (kept != unbound_key) return kept;
        close_kept_window(session);
    }
    return session.view.typing && typed_in_typing_mode(code) ? type_key : command_for_key(code);
}

// A match shows while the cursor stands on it.
void end_match_left(ViewState& view) {
    if (view.match.length > 0 && !in_span(view.match, view.cursor_offset)) view.match = {};
}

}  // namespace

Command command_for_key(uint16_t code, KeyPlace place) {
    for (const Binding& binding : bindings)
        if (binding.code == code && (binding.place == place || binding.place == KeyPlace::both))
            return binding.command;
    return unbound_key;
}

void show_menu_line() {
    int col = page_geometry().legend_col;
    for (const Binding& binding : bindings)
        if (binding.key_name) col = show_legend_entry(col, binding.key_name, binding.label);
}

Next unbound_key(Session&) {
    beep(20);
    return Next::stay;
}

CursorBefore cursor_before(const ViewState& view) {
    return {view.cursor_offset, view.cursor_row, view.cursor_col, view.page_number};
}

void keep_repaint(ViewState& view, const CursorBefore& before, Next next) {
    bool page_turned = view.page_number != before.page_number;
    switch (next) {
        case Next::held: view.page_redrawn = 1; break;
        case Next::moved:
            view.prev_offset = before.offset;
            view.prev_row = before.row;
            view.prev_col = before.col;
            view.page_redrawn = page_turned ? 1 : 0;
            break;
        case Next::found:
            // The old offset stays; on a new page the landing cell is
            // repainted, and the highlight then covers it.
            view.prev_row = page_turned ? view.cursor_row : before.row;
            view.prev_col = page_turned ? view.cursor_col : before.col;
            view.page_redrawn = 0;
            break;
        case Next::stay:
        case Next::quit: break;
    }
}

Next key_loop_step(Session& session) {
    ViewState& view = session.view;
    hide_kept_window(session);
    // Told here, where no window is open, whichever command read the page.
    if (view.page.read_error != 0) tell_unreadable_page(session);
    // The file compared with is read again before each key: a change from
    // outside shows at once, and costs one read of a page while comparing.
    if (view.comparison.page && load_other_page(session, page_first_offset(view.page_number)))
        view.page_stale = true;
    paint_view(session);
    CursorBefore before = cursor_before(view);
    view.key = wait_key_at_page(session);
    Command command = command_for(session, view.key);
    // Any other key drops a digit half typed, writing nothing, and ends the
    // typed run, so the next byte typed starts a change of its own.
    if (command != type_key) {
        view.half_digit = -1;
        session.undo.typed_run_end = -1;
    }
    Next next = command(session);
    keep_repaint(view, before, next);
    end_match_left(view);
    return next;
}

void run_key_loop(Session& session) {
    while (key_loop_step(session) != Next::quit) {
    }
}
