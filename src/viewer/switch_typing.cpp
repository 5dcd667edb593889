// switch_typing: Ins turns typing mode on and off.
#include "console/type_ahead.h"
#include "viewer/commands.h"
#include "viewer/edit.h"

// Leaving typing mode needs no check; entering it needs a document that is not read-only, then
// journal_ready, or the mode stays off.
Next switch_typing(Session& session) {
    ViewState& view = session.view;
    if (view.typing) {
        view.typing = false;
        return Next::stay;
    }
    if (session.view.document->read_only) {
        beep(20);
        return Next::stay;
    }
    if (!journal_ready(session)) return Next::stay;
    view.typing = true;
    return Next::stay;
}
