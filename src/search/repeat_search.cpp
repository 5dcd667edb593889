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
    no_search_window.put(2, 3, "You can't repeat a search unless you search first!");
    close_on_enter(no_search_window);
}

void show_pattern_text(PatternWindow window, const LastSearch& last) {
    set_attr(colour::field);
    move_to_field(window);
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
    // The pattern's bytes are those it was given; the window says so.
    SearchSettings shown = session.settings;
    shown.byte_order = last.byte_order;
    shown.decimal_width = last.decimal_width;
    PatternWindow window = pattern_window(last.search_kind, last.decimal_width);
    open_search_window(window, shown, false);
    show_pattern_text(window, last);
    return run_search(session, window);
}
