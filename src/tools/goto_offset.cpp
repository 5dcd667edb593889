// goto_offset: F8 asks for an offset in hexadecimal and puts the cursor on
// that byte, as a search hit would.
#include "tools/goto_window.h"
#include "viewer/commands.h"

namespace {

int32_t offset_in_file(const Session& session, int32_t offset) {
    return offset < session.files.file_size ? offset : -1;
}

constexpr GotoWindow offset_window{
    .window = {28, 10, 53, 16, "Goto offset", colour::window},
    .prompt_col = 4,
    .prompt = "Hex offset",
    .field_col = 15,
    .message_col = 6,
    .max_digits = 6,
    .hexadecimal = true,
    .empty_enter_closes = true,
    .landing = Landing::hit,
    .offset_for = offset_in_file,
};

}  // namespace

Next goto_offset(Session& session) {
    return run_goto_window(session, offset_window);
}
