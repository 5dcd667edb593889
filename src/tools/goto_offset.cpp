// goto_offset: F8 asks for an offset in hexadecimal and puts the cursor on
// that byte, as a search hit would.
#include "screen/page_geometry.h"
#include "tools/goto_window.h"
#include "tools/tools.h"

namespace {

int64_t offset_in_file(const Session& session, int64_t offset) {
    return offset < session.view.document->size ? offset : -1;
}

// The field takes as many digits as the file's offsets show; the window
// widens by one column on each side for every two digits past six.
GotoWindow offset_window() {
    int shift = (page_geometry().hex_digits - 6) / 2;
    return GotoWindow{
        .window = {28 - shift, 10, 53 + shift, 16, "Goto offset", colour::window},
        .prompt_col = 4,
        .prompt = "Hex offset",
        .field_col = 15,
        .message_col = 6 + shift,
        .max_digits = page_geometry().hex_digits,
        .hexadecimal = true,
        .empty_enter_closes = true,
        .landing = Landing::hit,
        .offset_for = offset_in_file,
    };
}

}  // namespace

Next goto_offset(Session& session) {
    return run_goto_window(session, offset_window());
}
