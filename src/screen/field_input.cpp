// read_field_input: a field's next key, with pasted text typed into it.
#include "screen/field_input.h"

#include <string>

#include "console/console.h"
#include "console/type_ahead.h"
#include "screen/window.h"

namespace {

// Feeds a field from either a key or a paste. A paste is taken as one key and its bytes are
// offered to take_char in turn, going on past refused ones, so a line break inside it loses only
// itself.
void type_paste(const std::string& text, const TakeChar& take_char) {
    bool refused = false;
    for (char byte : text) {
        auto character = static_cast<uint8_t>(byte);
        if (character < 0x20 || !take_char(character)) refused = true;
    }
    if (refused) beep(20);
}

}  // namespace

FieldInput read_field_input(const TakeChar& take_char) {
    if (!paste_comes_next()) return {false, read_char()};
    read_key();
    type_paste(pasted_text(), take_char);
    return {true, 0};
}
