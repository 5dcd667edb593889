// close_values: Enter or ESC in the values window closes it and does no more.
#include "screen/paint_view.h"
#include "viewer/commands.h"

Next close_values(Session& session) {
    close_kept_window(session);
    return Next::stay;
}
