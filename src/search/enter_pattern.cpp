// enter_pattern: reads a pattern in the chosen notation and turns it into bytes.
#include <cstdint>
#include <cstdio>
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
Field pattern_field(PatternWindow window) {
    static uint8_t (*const accepts[])(uint8_t) = {accept_hex_digit, accept_text, accept_decimal_digit};
    InputKind kind = notation_of(window);
    const SearchWindowLayout& layout = search_window_layout(window);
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

// The value in the bytes the settings ask for: the fewest that hold it (up
// to four) or two, four or eight, most or least significant first; false
// when it does not fit them.
bool convert_decimal(const FieldText& field, const SearchSettings& settings, LastSearch& last_search) {
    uint64_t value = 0;
    for (int i = 0; i < field.length; ++i) {
        int digit = field.text[i] - '0';
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    int width = settings.decimal_width;
    uint64_t largest = width == 2 ? 0xFFFF : width == 8 ? UINT64_MAX : 0xFFFFFFFF;
    if (value > largest) return false;
    int length = width != 0 ? width : value < 0x100 ? 1 : value < 0x10000 ? 2 : value < 0x1000000 ? 3 : 4;
    for (int i = 0; i < length; ++i) {
        int shift = settings.byte_order == 1 ? 8 * i : 8 * (length - 1 - i);
        last_search.pattern[i] = static_cast<uint8_t>(value >> shift);
    }
    last_search.pattern_length = static_cast<int16_t>(length);
    last_search.byte_order = settings.byte_order;
    last_search.decimal_width = settings.decimal_width;
    memcpy(last_search.pattern_text, field.text, sizeof last_search.pattern_text);
    return true;
}

bool convert(InputKind kind, const FieldText& field, const SearchSettings& settings,
             LastSearch& last_search) {
    if (kind == InputKind::hex || kind == InputKind::ascii) {
        if (kind == InputKind::hex)
            convert_hex(field, last_search);
        else
            convert_ascii(field, last_search);
        last_search.byte_order = 0;
        last_search.decimal_width = 0;
    } else if (!convert_decimal(field, settings, last_search)) {
        return false;
    }
    last_search.search_kind = kind;
    last_search.no_search_yet = 0;
    return true;
}

void refuse(PatternWindow window, const Field& field, FieldText& typed, const char* why) {
    beep(20);
    show_search_message(window, why);
    clear_field(field, typed);
}

// ESC is no longer heeded once the search starts, so its legend goes.
void seal_escape_legend(PatternWindow window) {
    put_search_legend(window, "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD");
}

}  // namespace

DialogEnd enter_pattern(PatternWindow window, const SearchSettings& settings, LastSearch& last_search) {
    open_search_window(window, settings, true);
    if (read_pattern(window, last_search, settings) == DialogEnd::quit) return DialogEnd::quit;
    seal_escape_legend(window);
    return DialogEnd::accepted;
}

DialogEnd read_pattern(PatternWindow window, LastSearch& last_search, const SearchSettings& settings,
                       int length) {
    Field field = pattern_field(window);
    FieldText typed;
    while (read_field(field, typed) == FieldEnd::entered) {
        LastSearch pattern = last_search;
        if (!convert(notation_of(window), typed, settings, pattern)) {
            refuse(window, field, typed, "Value too big");
        } else if (length != 0 && pattern.pattern_length != length) {
            // The file never changes its length, so neither does a match.
            char must[24];
            snprintf(must, sizeof must, "Must be %d byte%s", length, length == 1 ? "" : "s");
            refuse(window, field, typed, must);
        } else {
            last_search = pattern;
            return DialogEnd::accepted;
        }
    }
    close_search_window(window);
    return DialogEnd::quit;
}
