// enter_pattern: reads a pattern in the chosen notation and turns it into bytes.
#include <cstring>

#include "console/console.h"
#include "console/type_ahead.h"
#include "screen/field_input.h"
#include "screen/hex_digit.h"
#include "screen/window.h"
#include "search/search.h"
#include "search/search_window.h"

namespace {

// What has been typed so far, apart from LastSearch until Enter accepts it.
struct Field {
    char text[33] = {};
    int length = 0;
};

bool accepts(int kind, uint8_t c) {
    if (kind == input_kind::hex) return is_hex_digit(c);
    if (kind == input_kind::ascii) return c >= 0x20 && c <= 0x7F;
    return c >= '0' && c <= '9';
}

// Hex digits are kept and shown in lower case, in pairs each followed by a blank.
void append(int kind, Field& field, uint8_t c) {
    if (kind == input_kind::hex) c = static_cast<uint8_t>(lower_hex_digit(c));
    bool closes_pair = kind == input_kind::hex && field.length % 2 == 1;
    field.text[field.length++] = static_cast<char>(c);
    con_print(closes_pair ? "%c " : "%c", c);
}

// The field's rule for a character, typed or pasted.
bool take_char(int kind, Field& field, uint8_t c) {
    if (!accepts(kind, c) || field.length >= search_window_layout(kind).most_chars) return false;
    append(kind, field, c);
    return true;
}

void erase(int kind, Field& field) {
    bool closed_pair = kind == input_kind::hex && field.length % 2 == 0;
    field.text[--field.length] = 0;
    con_print(closed_pair ? "\b\b \b" : "\b \b");
}

// An odd last digit is the low half of the last byte.
void convert_hex(const Field& field, LastSearch& last_search) {
    char digits[33] = {};
    memcpy(digits, field.text, field.length);
    int count = field.length;
    if (count % 2 == 1) {
        digits[count] = digits[count - 1];
        digits[count - 1] = '0';
        ++count;
    }
    for (int i = 0; i < count / 2; ++i)
        last_search.pattern[i] =
            static_cast<uint8_t>(hex_digit_value(digits[2 * i]) * 16 + hex_digit_value(digits[2 * i + 1]));
    last_search.pattern_length = static_cast<int16_t>(count / 2);
    memcpy(last_search.pattern_text, digits, sizeof digits);
}

void convert_ascii(const Field& field, LastSearch& last_search) {
    memcpy(last_search.pattern, field.text, field.length);
    last_search.pattern_length = static_cast<int16_t>(field.length);
    memcpy(last_search.pattern_text, field.text, sizeof field.text);
}

// The value in the fewest bytes that hold it, most significant first; false
// when it needs more than 32 bits.
bool convert_decimal(const Field& field, LastSearch& last_search) {
    uint64_t value = 0;
    for (int i = 0; i < field.length; ++i) value = value * 10 + (field.text[i] - '0');
    if (value > 0xFFFFFFFFu) return false;
    int length = value < 0x100 ? 1 : value < 0x10000 ? 2 : value < 0x1000000 ? 3 : 4;
    for (int i = 0; i < length; ++i)
        last_search.pattern[i] = static_cast<uint8_t>(value >> (8 * (length - 1 - i)));
    last_search.pattern_length = static_cast<int16_t>(length);
    memcpy(last_search.pattern_text, field.text, sizeof field.text);
    return true;
}

bool convert(int kind, const Field& field, LastSearch& last_search) {
    if (kind == input_kind::hex)
        convert_hex(field, last_search);
    else if (kind == input_kind::ascii)
        convert_ascii(field, last_search);
    else if (!convert_decimal(field, last_search))
        return false;
    last_search.search_kind = static_cast<int16_t>(kind);
    last_search.no_search_yet = 0;
    return true;
}

void refuse_too_big(int kind, Field& field) {
    beep(20);
    show_search_message(kind, "Value too big");
    set_attr(colour::field);
    move_to_field(kind);
    con_print("%*s", search_window_layout(kind).field_width, "");
    move_to_field(kind);
    field = Field{};
}

// ESC is no longer heeded once the search starts, so its legend goes.
void seal_escape_legend(int kind) {
    put_search_legend(kind, "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD");
}

}  // namespace

DialogEnd enter_pattern(int kind, const SearchSettings& settings, LastSearch& last_search) {
    open_search_window(kind, settings, true);
    Field field;
    TakeChar take = [&](uint8_t c) { return take_char(kind, field, c); };
    for (;;) {
        drop_waiting_keys();
        FieldInput input = read_field_input(take);
        if (input.pasted) continue;
        uint8_t c = input.character;
        if (c == 0x1B) {
            close_search_window(kind);
            return DialogEnd::quit;
        }
        if (c == 0x08 && field.length > 0) {
            erase(kind, field);
        } else if (c == 0x0D && field.length > 0) {
            if (convert(kind, field, last_search)) {
                seal_escape_legend(kind);
                return DialogEnd::accepted;
            }
            refuse_too_big(kind, field);
        } else if (!take_char(kind, field, c)) {
            beep(20);
        }
    }
}
