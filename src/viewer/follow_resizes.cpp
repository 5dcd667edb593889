// follow_resizes: a resize while a command waits for a key lays the page
// out again at once, and the window open stands over it at its new place.
#include "console/console.h"
#include "screen/paint_view.h"
#include "screen/window.h"
#include "viewer/key_loop.h"

namespace {

void lay_out_again(void* context) {
    FollowResizes& follow = *static_cast<FollowResizes*>(context);
    if (!console_take_resized()) return;
    OpenWindowPlace was = open_window_place();
    bool kept_shown = follow.session.kept_window.shown;
    fit_screen(follow.session, follow.keys);
    paint_view(follow.session);
    // A window the command opened with the kept one down stands alone.
    if (!kept_shown) hide_kept_window(follow.session);
    put_window_back(was, console_screen_before_resize());
    follow.laid_out = true;
}

}  // namespace

FollowResizes::FollowResizes(Session& session, const KeyTable& keys) : session(session), keys(keys) {
    console_set_relayout(lay_out_again, this);
}

FollowResizes::~FollowResizes() {
    console_set_relayout(nullptr, nullptr);
}
