// The key loop: paint what changed, wait for a key, run its command.
#pragma once

#include <cstdint>

#include "viewer/command.h"
#include "viewer/key_binding.h"

// How long the keys must stop before the bytes typed are synced: a tenth
// of a second, longer than the gap between the keys of a burst or of a
// key held down.
constexpr int typing_pause_ms = 100;
// read_key at the main screen, where no window covers the page: Ctrl+L
// reads the page again from the file and shows it with the cursor's cell.
// Bytes typed and not yet synced are, once no key comes for typing_pause_ms.
uint16_t wait_key_at_page(Session& session);
// Lays the main screen out again at the console's size after a resize, the
// cursor on its byte, the page the one that holds it; the painter then
// draws the page and the title line.
void fit_screen(Session& session, const KeyTable& keys);
// The main screen but for its page and title line, drawn whole for the
// view's cursor and pane: the backdrop, the header, the legend, the pane
// titles and the scroll bar's marker. It chooses the page's shape.
void draw_screen_frame(const Session& session, const KeyTable& keys);
// While one lives, a resize met at any wait for a key, in a window or a
// field too, lays the main screen out again at once and puts the window
// open back over it at its new place (follow_resizes.cpp).
struct FollowResizes {
    Session& session;
    const KeyTable& keys;
    bool laid_out = false;  // the page was laid out again meanwhile
    FollowResizes(Session& session, const KeyTable& keys);
    ~FollowResizes();
    FollowResizes(const FollowResizes&) = delete;
    FollowResizes& operator=(const FollowResizes&) = delete;
};
// Where the cursor stood before a command.
struct CursorBefore {
    int64_t offset;
    int32_t row, col;
    int64_t page_start;
};
CursorBefore cursor_before(const ViewState& view);
// The record of what the last command changed (prev_offset, prev_row,
// prev_col and page_redrawn) from what it returned; only the loop writes
// it, and a test that lands the cursor outside the loop. The painter works
// from the view itself.
void keep_repaint(ViewState& view, const CursorBefore& before, Next next);
// One pass of the loop head (the painter) and the command keys binds to
// the key.
Next key_loop_step(Session& session, const KeyTable& keys);
// Runs until a command ends the program.
void run_key_loop(Session& session, const KeyTable& keys);
