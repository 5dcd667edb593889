// read_replacement: the replace window's field, in the last search's
// notation, taking only bytes of the match's own length.
#include "search/replacement.h"

#include "console/type_ahead.h"
#include "screen/error_window.h"
#include "search/search.h"
#include "search/search_window.h"

namespace {

// A decimal pattern is replaced by a value in as many bytes as it had, in
// its byte order: typed in the fewest that hold it, a small value would
// come out too short.
SearchSettings replacement_form(const LastSearch& last) {
    SearchSettings settings;
    settings.byte_order = last.byte_order;
    int length = last.pattern_length;
    bool fixed = length == 2 || length == 4 || length == 8;
    settings.decimal_width = last.decimal_width != 0 ? last.decimal_width : fixed ? length : 0;
    return settings;
}

}  // namespace

bool rough_search(const Session& session) {
    return session.last_search.search_kind == InputKind::ascii &&
           session.settings.case_mode == CaseMode::unspecific;
}

bool replace_allowed(const Session& session) {
    if (session.view.document->read_only) {
        beep(20);
        return false;
    }
    if (!session.last_search.no_search_yet) return true;
    show_error("There is no search to replace the matches of.", "Search with F2 first.");
    return false;
}

bool read_replacement(const Session& session, bool every_match, LastSearch& replacement,
                      PatternWindow& window) {
    const LastSearch& last = session.last_search;
    SearchSettings form = replacement_form(last);
    window = pattern_window(last.search_kind, form.decimal_width);
    open_replace_window(window, last.pattern_length, every_match);
    return read_pattern(window, replacement, form, last.pattern_length) == DialogEnd::accepted;
}
