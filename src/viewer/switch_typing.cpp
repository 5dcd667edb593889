// switch_typing: Ins turns typing mode on and off.
#include "console/type_ahead.h"
#include "screen/main_screen.h"
#include "viewer/commands.h"
#include "viewer/edit.h"

Next switch_typing(Session& session) {
    ViewState& view = session.view;
    if (view.typing) {
        view.typing = false;
        show_typing_mark(false);
        return Next::stay;
    }
    if (session.view.document->read_only) {
        beep(20);
        return Next::stay;
    }
    if (!journal_ready(session)) return Next::stay;
    view.typing = true;
    show_typing_mark(true);
    return Next::stay;
}
