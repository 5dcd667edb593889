// search_command: F2 asks for the settings and a pattern, then searches.
#include "search/search.h"

Next search_command(Session& session) {
    if (search_settings_dialog(session.settings) == DialogEnd::quit) return Next::stay;
    InputKind kind = session.settings.input_kind;
    if (enter_pattern(kind, session.settings, session.last_search) == DialogEnd::quit) return Next::stay;
    return run_search(session, kind);
}
