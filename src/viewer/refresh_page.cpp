// refresh_page: Ctrl+L at the main screen shows the page as the file holds
// it now, as after the shell: another program may have changed it.
#include "console/console.h"
#include "screen/paint_view.h"
#include "viewer/commit_run.h"
#include "viewer/key_loop.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

// The cursor stays where it was; the page is painted again under the
// window the loop keeps, if one is open. A page the file would not give is
// told after the key, at the loop head. A resize is the loop's
// (FollowResizes).
void refresh_page(void* context) {
    Session& session = *static_cast<Session*>(context);
    hide_kept_window(session);
    show_page_from_file(session);
    paint_view(session);
}

}  // namespace

uint16_t wait_key_at_page(Session& session) {
    console_set_refresh(refresh_page, &session);
    // Typed bytes wait for the disk once the keys stop; a failure told
    // leaves the console cursor where the window put it.
    if (session.view.document->unsynced_bytes > 0 && !key_within(typing_pause_ms)) {
        console_set_refresh(nullptr, nullptr);
        if (!sync_typed_bytes(session)) park_cursor();
        console_set_refresh(refresh_page, &session);
    }
    uint16_t key = read_key();
    console_set_refresh(nullptr, nullptr);
    return key;
}
