// What an input field reads: a character at a time, or a paste typed into it.
#pragma once

#include <cstdint>
#include <functional>

// A field's own rule for one character typed into it: true when the field
// took it (stored and echoed), false when it refuses it, without a beep.
using TakeChar = std::function<bool(uint8_t character)>;

struct FieldInput {
    bool pasted;        // a paste has gone into the field through take_char
    uint8_t character;  // otherwise the character, as read_char gives it
};

// Waits for the next key of a field. A paste is typed in through take_char
// one character at a time, a control character refused (a paste never
// submits or leaves a field), and whatever was refused costs one beep for
// the whole paste; the field then looks at itself again.
FieldInput read_field_input(const TakeChar& take_char);
