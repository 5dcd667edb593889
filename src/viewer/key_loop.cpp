// The key loop: paint what changed, wait for a key, run the command the key
// table binds to it.
#include "viewer/key_loop.h"

#include "console/console.h"
#include "console/type_ahead.h"
#include "screen/main_screen.h"
#include "screen/page_geometry.h"
#include "screen/paint_view.h"
#include "screen/window.h"
#include "viewer/commands.h"
#include "viewer/edit.h"
#include "viewer/key_binding.h"
#include "viewer/movement.h"

Next unbound_key(Session&) {
    beep(20);
    return Next::stay;
}

CursorBefore cursor_before(const ViewState& view) {
    return {view.cursor_offset, view.cursor_row, view.cursor_col, view.page_start};
}

void keep_repaint(ViewState& view, const CursorBefore& before, Next next) {
    bool page_turned = view.page_start != before.page_start;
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

namespace {

// Typing mode and a selection take some keys before the main screen does.
// With the values window kept open, its own keys and the movement keys keep
// it; any other key closes it and does what it does on the main screen.
Command command_for_view(Session& session, const KeyTable& keys) {
    const ViewState& view = session.view;
    Command command = nullptr;
    if (session.kept_window.show) {
        command = command_for_key(keys, KeyScreen::values, view.key);
        if (command) return command;
        close_kept_window(session);
    }
    if (view.typing) command = command_for_key(keys, KeyScreen::typing, view.key);
    if (!command && view.selection.active) command = command_for_key(keys, KeyScreen::selection, view.key);
    if (!command) command = command_for_key(keys, KeyScreen::main, view.key);
    return command ? command : unbound_key;
}

// Whether the main screen's row for the key keeps the Selected notice:
// looked up only while a selection is active.
bool keeps_selection(const KeyTable& keys, uint16_t code) {
    const KeyBinding* binding = binding_for_key(keys, KeyScreen::main, code);
    return binding && binding->keeps_selection;
}

// A notice lasts until a key does something else: a refused key leaves it,
// and a key that moves the cursor or works on the selection keeps its
// notice, or brings it back.
void keep_notice(ViewState& view, Notice before, Command command, const KeyTable& keys) {
    if (view.notice != Notice::none) return;
    if (command == unbound_key)
        view.notice = before;
    else if (view.selection.active && keeps_selection(keys, view.key))
        view.notice = Notice::selected;
}

// A match shows while the cursor stands on it.
void end_match_left(ViewState& view) {
    if (view.match.length > 0 && !in_span(view.match, view.cursor_offset)) view.match = {};
}

}  // namespace

Next key_loop_step(Session& session, const KeyTable& keys) {
    ViewState& view = session.view;
    hide_kept_window(session);
    // A resize met where none was followed (before the loop) is laid out here.
    if (console_take_resized()) fit_screen(session, keys);
    // Told here, where no window is open, whichever command read the page.
    if (view.page.read_error != 0) tell_unreadable_page(session);
    // The file compared with is read again before each key: a change from
    // outside shows at once, and costs one read of a page while comparing.
    if (view.comparison.page && load_other_page(session, view.page_start)) view.page_stale = true;
    paint_view(session);
    CursorBefore before = cursor_before(view);
    // From here on a resize is laid out at once, at the page, in a window
    // or in a field.
    FollowResizes follow(session, keys);
    view.key = wait_key_at_page(session);
    Command command = command_for_view(session, keys);
    session.kept_window.note = nullptr;
    // Any other key drops a digit half typed, writing nothing, and ends the
    // typed run, so the next byte typed starts a change of its own.
    if (command != type_key) {
        view.half_digit = -1;
        session.undo.typed_run_end = -1;
    }
    Notice notice = view.notice;
    view.notice = Notice::none;
    Next next = command(session);
    keep_notice(view, notice, command, keys);
    keep_repaint(view, before, next);
    // What the loop kept of the cursor before is of the layout before.
    if (follow.laid_out) view.page_stale = true;
    end_match_left(view);
    return next;
}

void run_key_loop(Session& session, const KeyTable& keys) {
    while (key_loop_step(session, keys) != Next::quit) {
    }
}
