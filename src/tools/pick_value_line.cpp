// pick_value_line: Tab and Shift+Tab in the values window pick the next or
// the last line that takes a typed value, round from either end.
#include "tools/tools.h"
#include "tools/values_window.h"

namespace {

Next pick(Session& session, int step) {
    KeptWindow& kept = session.kept_window;
    int from = kept.picked < 0 ? (step > 0 ? -1 : value_place_count) : kept.picked;
    kept.picked = (from + step + value_place_count) % value_place_count;
    return Next::stay;
}

}  // namespace

Next pick_next_value_line(Session& session) {
    return pick(session, 1);
}

Next pick_last_value_line(Session& session) {
    return pick(session, -1);
}
