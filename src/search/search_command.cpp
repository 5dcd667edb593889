// search_command: F2 asks for the settings and a pattern, then searches.
#include "search/search.h"
#include "search/search_window.h"

Next search_command(Session& session) {
    if (search_settings_dialog(session.settings) == DialogEnd::quit) return Next::stay;
    PatternWindow window = pattern_window(session.settings.input_kind, session.settings.decimal_width);
    if (enter_pattern(window, session.settings, session.last_search) == DialogEnd::quit) return Next::stay;
    return run_search(session, window);
}
