// quit_command: ESC asks about pending changes first, then whether to quit.
#include "lifecycle/quit_prompt.h"
#include "viewer/commands.h"

Next quit_command(Session& session) {
    if (session.view.no_changes == 0 && save_prompt(session) == SaveAnswer::escape) return Next::stay;
    return quit_prompt(session);
}
