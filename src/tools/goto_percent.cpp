// goto_percent: F5 asks for a whole percentage and puts the cursor on that
// fraction of the file, 0 the first byte and 100 the last.
#include "tools/goto_window.h"
#include "tools/tools.h"

namespace {

int64_t offset_at_percentage(const Session& session, int64_t percentage) {
    if (percentage > 100) return -1;
    // (2^40 - 1) x 100 stays far inside 64 bits.
    return (session.view.document->size - 1) * percentage / 100;
}

constexpr GotoWindow percent_window{
    .window = {31, 10, 50, 16, "Goto n%", colour::window},
    .prompt_col = 4,
    .prompt = "Percent",
    .field_col = 12,
    .message_col = 3,
    .max_digits = 3,
    .hexadecimal = false,
    .empty_enter_closes = false,
    .landing = Landing::go_to,
    .offset_for = offset_at_percentage,
};

}  // namespace

Next goto_percent(Session& session) {
    return run_goto_window(session, percent_window);
}
