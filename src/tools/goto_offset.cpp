// goto_offset: F8 asks for an offset in hexadecimal and puts the cursor on
// that byte, as a search hit would.
#include "tools/goto_window.h"
#include "viewer/commands.h"

namespace {

int64_t offset_in_file(const Session& session, int64_t offset) {
    return offset < session.files.file_size ? offset : -1;
}

constexpr GotoWindow offset_window{
    .window = {28, 10, 53, 16, "Goto offset", 2, 15},
    .escape_col = 44,
    .prompt_col = 32,
    .prompt = "Hex offset",
    .field_col = 43,
    .message_col = 34,
    .max_digits = 6,
    .hexadecimal = true,
    .empty_enter_closes = true,
    .landing = Landing::hit,
    .offset_for = offset_in_file,
};

}  // namespace

Next goto_offset(Session& session) {
    run_goto_window(session, offset_window);
    return Next::stay;
}
