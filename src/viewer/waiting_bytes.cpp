// waiting_bytes: the bytes that keys already waiting would type one after
// another, so that a burst typed while a sync ran is written as one run.
#include "console/console.h"
#include "console/keys.h"
#include "screen/hex_digit.h"
#include "viewer/edit.h"

namespace {

// The character of a waiting key, 0 for one without (a function or cursor
// key, a paste).
uint8_t character_at(int index) {
    uint16_t code = waiting_key(index);
    return code == key::paste ? 0 : code & 0xFF;
}

bool hex_digit_at(int index) {
    return is_hex_digit(character_at(index));
}

uint8_t hex_byte(int high_index, int low_index) {
    int high = hex_digit_value(lower_hex_digit(character_at(high_index)));
    int low = hex_digit_value(lower_hex_digit(character_at(low_index)));
    return static_cast<uint8_t>(16 * high + low);
}

bool typed_character_at(int index) {
    uint8_t character = character_at(index);
    return character >= 0x20 && character <= 0x7F;
}

// The digits of a hexadecimal field from index on: one or two, then Enter.
// 0 for anything else (a third digit, Backspace, ESC): the field itself
// takes that.
int field_digits(int index, int waiting) {
    for (int digits = 1; digits <= 2; ++digits) {
        if (index + digits >= waiting || !hex_digit_at(index + digits - 1)) return 0;
        if (character_at(index + digits) == '\r') return digits;
    }
    return 0;
}

}  // namespace

WaitingBytes typed_bytes_waiting(int pane, int room, uint8_t* bytes) {
    int waiting = keys_waiting();
    WaitingBytes found;
    while (found.bytes < room) {
        int at = found.keys;
        if (pane == 0) {
            // A lone digit at the end stays to wait on screen for its pair.
            if (at + 1 >= waiting || !hex_digit_at(at) || !hex_digit_at(at + 1)) break;
            bytes[found.bytes++] = hex_byte(at, at + 1);
            found.keys += 2;
        } else {
            if (at >= waiting || !typed_character_at(at)) break;
            bytes[found.bytes++] = character_at(at);
            found.keys += 1;
        }
    }
    take_waiting_keys(found.keys);
    return found;
}

WaitingBytes enter_edits_waiting(int pane, int room, uint8_t* bytes) {
    int waiting = keys_waiting();
    WaitingBytes found;
    while (found.bytes < room) {
        int at = found.keys;
        if (at >= waiting || waiting_key(at) != key::enter) break;
        if (pane == 0) {
            int digits = field_digits(at + 1, waiting);
            if (digits == 0) break;
            bytes[found.bytes++] =
                digits == 2 ? hex_byte(at + 1, at + 2)
                            : static_cast<uint8_t>(hex_digit_value(lower_hex_digit(character_at(at + 1))));
            found.keys += digits + 2;
        } else {
            if (at + 1 >= waiting || !typed_character_at(at + 1)) break;
            bytes[found.bytes++] = character_at(at + 1);
            found.keys += 2;
        }
    }
    take_waiting_keys(found.keys);
    return found;
}
