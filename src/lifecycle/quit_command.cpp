// quit_command: ESC asks about pending changes first, then whether to quit.
#include "lifecycle/quit_prompt.h"

Next quit_command(Session& session) {
    if (session.view.no_changes != 0) return quit_prompt(session);
    SaveAnswer answer = save_prompt(session);
    if (answer == SaveAnswer::escape) return Next::stay;
    Next next = quit_prompt(session);
    // Discarding drew the page again from the file the changes left.
    return answer == SaveAnswer::discard && next == Next::stay ? Next::held : next;
}
