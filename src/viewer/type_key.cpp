// type_key: a character, Backspace or ESC in typing mode. In the Ascii pane
// a character writes its byte; in the Hexadecimal pane the first digit waits
// on screen and the second writes the byte. Either way the cursor moves on.
#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/hex_digit.h"
#include "screen/main_screen.h"
#include "viewer/commands.h"
#include "viewer/edit.h"

namespace {

Next type_hex_digit(Session& session, uint8_t character) {
    ViewState& view = session.view;
    if (!is_hex_digit(character)) {
        // The digit typed before stays: the next key may still be its pair.
        beep(20);
        return Next::stay;
    }
    int value = hex_digit_value(lower_hex_digit(character));
    if (view.half_digit < 0) {
        // Only the cursor's cell changes, to show the digit.
        view.half_digit = static_cast<int16_t>(value);
        return Next::held;
    }
    uint8_t byte = static_cast<uint8_t>(16 * view.half_digit + value);
    view.half_digit = -1;
    return commit_edit(session, byte);
}

}  // namespace

Next type_key(Session& session) {
    ViewState& view = session.view;
    uint16_t code = view.key;
    uint8_t character = code & 0xFF;
    if (code == key::escape) {
        // Only ESC with nothing half typed leaves the mode.
        if (view.half_digit < 0) {
            view.typing = false;
            show_typing_mark(false);
        }
        view.half_digit = -1;
    } else if (code == key::backspace) {
        if (view.half_digit < 0) beep(20);
        view.half_digit = -1;
    } else if (view.pane == 0) {
        return type_hex_digit(session, character);
    } else if (character <= 0x7F) {
        return commit_edit(session, character);
    } else {
        beep(20);
    }
    return Next::stay;
}
