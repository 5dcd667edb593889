// enter_pattern: reads a pattern in the chosen notation and turns it into bytes.
#include <cstring>

#include "console/colours.h"
#include "console/type_ahead.h"
#include "screen/field.h"
#include "screen/hex_digit.h"
#include "screen/window.h"
#include "search/search.h"
#include "search/search_window.h"

namespace {

// What has been typed is held apart from LastSearch until Enter accepts it.
Field pattern_field(InputKind kind) {
    static uint8_t (*const accepts[])(uint8_t) = {accept_hex_digit, accept_text, accept_decimal_digit};
    const SearchWindowLayout& layout = search_window_layout(kind);
    return Field{
        .col = layout.window.screen_col(layout.field_col),
        .row = layout.window.screen_row(field_row),
        .width = layout.field_width,
        .limit = layout.most_chars,
        .accept = accepts[static_cast<int>(kind)],
        .colour = colour::field,
        .echo = kind == InputKind::hex ? Echo::pairs : Echo::plain,
    };
}

// An odd last digit is the low half of the last byte.
void convert_hex(const FieldText& field, LastSearch& last_search) {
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

void convert_ascii(const FieldText& field, LastSearch& last_search) {
    memcpy(last_search.pattern, field.text, field.length);
    last_search.pattern_length = static_cast<int16_t>(field.length);
    memcpy(last_search.pattern_text, field.text, sizeof last_search.pattern_text);
}

// The value in the fewest bytes that hold it, most significant first; false
// when it needs more than 32 bits.
bool convert_decimal(const FieldText& field, LastSearch& last_search) {
    uint64_t value = 0;
    for (int i = 0; i < field.length; ++i) value = value * 10 + (field.text[i] - '0');
    if (value > 0xFFFFFFFFu) return false;
    int length = value < 0x100 ? 1 : value < 0x10000 ? 2 : value < 0x1000000 ? 3 : 4;
    for (int i = 0; i < length; ++i)
        last_search.pattern[i] = static_cast<uint8_t>(value >> (8 * (length - 1 - i)));
    last_search.pattern_length = static_cast<int16_t>(length);
    memcpy(last_search.pattern_text, field.text, sizeof last_search.pattern_text);
    return true;
}

bool convert(InputKind kind, const FieldText& field, LastSearch& last_search) {
    if (kind == InputKind::hex)
        convert_hex(field, last_search);
    else if (kind == InputKind::ascii)
        convert_ascii(field, last_search);
    else if (!convert_decimal(field, last_search))
        return false;
    last_search.search_kind = kind;
    last_search.no_search_yet = 0;
    return true;
}

void refuse_too_big(InputKind kind, const Field& field, FieldText& typed) {
    beep(20);
    show_search_message(kind, "Value too big");
    clear_field(field, typed);
}

// ESC is no longer heeded once the search starts, so its legend goes.
void seal_escape_legend(InputKind kind) {
    put_search_legend(kind, "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD");
}

}  // namespace

DialogEnd enter_pattern(InputKind kind, const SearchSettings& settings, LastSearch& last_search) {
    open_search_window(kind, settings, true);
    if (read_pattern(kind, last_search) == DialogEnd::quit) return DialogEnd::quit;
    seal_escape_legend(kind);
    return DialogEnd::accepted;
}

DialogEnd read_pattern(InputKind kind, LastSearch& last_search) {
    Field field = pattern_field(kind);
    FieldText typed;
    while (read_field(field, typed) == FieldEnd::entered) {
        if (convert(kind, typed, last_search)) return DialogEnd::accepted;
        refuse_too_big(kind, field, typed);
    }
    close_search_window(kind);
    return DialogEnd::quit;
}
