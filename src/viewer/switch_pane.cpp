// switch_pane: F1 chooses which pane Enter edits.
#include "screen/main_screen.h"
#include "viewer/commands.h"

Next switch_pane(Session& session) {
    session.view.pane = session.view.pane == 0 ? 1 : 0;
    show_pane_titles(session.view.pane);
    return Next::stay;
}
