// repeat_search: F3 searches again for the last accepted pattern under the
// settings in force now.
#include "console/console.h"
#include "screen/informing_window.h"
#include "search/search.h"
#include "search/search_window.h"

namespace {

constexpr Window no_search_window{14, 10, 67, 16, "Error", colour::alert};

void refuse_repeat() {
    open_informing_window(no_search_window);
    no_search_window.put(3, 2, "You can't repeat a search unless you search first!");
    close_on_enter(no_search_window);
}

void show_pattern_text(const LastSearch& last) {
    set_attr(colour::field);
    move_to_field(last.search_kind);
    if (last.search_kind != InputKind::hex) {
        con_print("%s", last.pattern_text);
        return;
    }
    for (int i = 0; last.pattern_text[i] && last.pattern_text[i + 1]; i += 2)
        con_print("%c%c ", last.pattern_text[i], last.pattern_text[i + 1]);
}

}  // namespace

Next repeat_search(Session& session) {
    const LastSearch& last = session.last_search;
    if (last.no_search_yet) {
        refuse_repeat();
        return Next::stay;
    }
    open_search_window(last.search_kind, session.settings, false);
    show_pattern_text(last);
    return run_search(session, last.search_kind);
}
