// read_typed_value: a number or a character typed into the values window as
// the bytes of its line.
#include "tools/typed_value.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "console/cp437.h"
#include "screen/hex_digit.h"

namespace {

// The view points into the caller's text, so nothing is copied and that text must outlive it. Only
// spaces are dropped, not tabs; text of blanks alone gives an empty view.
std::string_view trimmed(const char* text) {
    std::string_view view(text);
    while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
    while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
    return view;
}

// At least one character must follow the prefix, so a bare 0x goes the decimal way and is refused
// at its x.
bool starts_hex(std::string_view text) {
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

enum class Digits { none, number, too_large };

// Digits only, in the base, into a value: none for anything else, too large
// for a number past 64 bits.
Digits read_digits(std::string_view digits, int base, uint64_t& value) {
    if (digits.empty()) return Digits::none;
    value = 0;
    // Reading goes on after an overflow, since a later character that is no digit must still make
    // the whole text none rather than too large.
    bool too_large = false;
    for (char c : digits) {
        int digit;
        if (base == 10 && c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && is_hex_digit(static_cast<uint8_t>(c)))
            digit = hex_digit_value(lower_hex_digit(static_cast<uint8_t>(c)));
        else
            return Digits::none;
        uint64_t step = static_cast<uint64_t>(base), added = static_cast<uint64_t>(digit);
        // Tested before the multiplication, which would wrap. In base 10, with 1844674407370955161
        // read so far, a further 5 just reaches UINT64_MAX, and a further 6 is too large.
        if (value > (UINT64_MAX - added) / step) too_large = true;
        value = value * step + added;
    }
    return too_large ? Digits::too_large : Digits::number;
}

// Takes the low line.width bytes of bits and silently drops the rest, so callers check the range
// first.
TypedValue bytes_of(uint64_t bits, const ValueLine& line) {
    TypedValue value{ValueRead::read, {}, line.width};
    for (int i = 0; i < line.width; ++i) {
        uint8_t byte = static_cast<uint8_t>(bits >> (8 * i));
        // With a width of 2 and bits 0x1234, the first turn takes 0x34 and puts it at index 0, or
        // at index 1 on a big-endian line.
        value.bytes[line.big_endian ? line.width - 1 - i : i] = byte;
    }
    return value;
}

TypedValue refused(ValueRead why) {
    return {why, {}, 0};
}

uint64_t largest_bits(int width) {
    // Width 8 stands apart because shifting a 64-bit value by 64 is undefined. Width 2 gives
    // 0xFFFF.
    return width == 8 ? UINT64_MAX : (uint64_t{1} << (8 * width)) - 1;
}

// A whole number, with a sign or none: decimal within the line's range, or
// 0x and the bits of the width (with a minus, a magnitude, on a signed line).
TypedValue read_whole_number(std::string_view text, const ValueLine& line) {
    bool negative = !text.empty() && text[0] == '-';
    // One sign at most is taken off; the second one in --5 reaches read_digits, which refuses it.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    bool hex = starts_hex(text);
    uint64_t magnitude;
    Digits digits = read_digits(hex ? text.substr(2) : text, hex ? 16 : 10, magnitude);
    if (digits == Digits::none) return refused(ValueRead::not_a_number);
    if (digits == Digits::too_large) return refused(ValueRead::out_of_range);
    uint64_t all = largest_bits(line.width);
    // Zero leaves before the sign is judged, so -0 is accepted on an unsigned line too.
    if (magnitude == 0) return bytes_of(0, line);
    if (line.kind == ValueKind::unsigned_number) {
        if (negative || magnitude > all) return refused(ValueRead::out_of_range);
        return bytes_of(magnitude, line);
    }
    uint64_t top = all / 2;  // the largest signed number of the width
    if (negative) {
        // The negative side reaches one further than the positive: in one byte top is 127, so 128
        // passes here and is stored as 0x80, which is -128.
        if (magnitude > top + 1) return refused(ValueRead::out_of_range);
        return bytes_of(~magnitude + 1, line);
    }
    // Hexadecimal gives the bits themselves, so on a signed line of one byte 0xFF is taken and
    // reads back as -1, while decimal 255 is refused.
    if (magnitude > (hex ? all : top)) return refused(ValueRead::out_of_range);
    return bytes_of(magnitude, line);
}

TypedValue read_float(std::string_view text, const ValueLine& line) {
    // These digits are the bit pattern, not a number to convert: 0x3F800000 on a line of 4 bytes
    // is the float 1.0.
    if (starts_hex(text)) {
        uint64_t bits;
        Digits digits = read_digits(text.substr(2), 16, bits);
        if (digits == Digits::none) return refused(ValueRead::not_a_number);
        if (digits == Digits::too_large || bits > largest_bits(line.width))
            return refused(ValueRead::out_of_range);
        return bytes_of(bits, line);
    }
    // from_chars takes a minus but no plus.
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        // With the plus gone, from_chars would accept the minus, and +-5 would pass as -5.
        if (!text.empty() && text[0] == '-') return refused(ValueRead::not_a_number);
    }
    const char* end = text.data() + text.size();
    std::from_chars_result result;
    uint64_t bits;
    // Parsed straight as a float, so the range is that of the narrow type: 1e39 is refused here
    // but fits a double.
    if (line.width == 4) {
        float number;
        result = std::from_chars(text.data(), end, number);
        uint32_t narrow;
        memcpy(&narrow, &number, sizeof narrow);
        bits = narrow;
    } else {
        double number;
        result = std::from_chars(text.data(), end, number);
        memcpy(&bits, &number, sizeof bits);
    }
    // The whole text must be used up, so 1.5x is refused. This comes before the range test: 1e999x
    // is no number, 1e999 is out of range.
    if (text.empty() || result.ptr != end || result.ec == std::errc::invalid_argument)
        return refused(ValueRead::not_a_number);
    if (result.ec == std::errc::result_out_of_range) return refused(ValueRead::out_of_range);
    return bytes_of(bits, line);
}

TypedValue utf8_bytes(char32_t code) {
    TypedValue value{ValueRead::read, {}, 0};
    uint8_t* out = value.bytes;
    if (code < 0x80) {
        out[0] = static_cast<uint8_t>(code);
        value.length = 1;
    } else if (code < 0x800) {
        // The lead byte takes the bits above the low six: U+00E9 becomes C3 A9.
        out[0] = static_cast<uint8_t>(0xC0 | code >> 6);
        out[1] = static_cast<uint8_t>(0x80 | (code & 0x3F));
        value.length = 2;
    } else if (code < 0x10000) {
        out[0] = static_cast<uint8_t>(0xE0 | code >> 12);
        out[1] = static_cast<uint8_t>(0x80 | (code >> 6 & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (code & 0x3F));
        value.length = 3;
    } else {
        out[0] = static_cast<uint8_t>(0xF0 | code >> 18);
        out[1] = static_cast<uint8_t>(0x80 | (code >> 12 & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (code >> 6 & 0x3F));
        out[3] = static_cast<uint8_t>(0x80 | (code & 0x3F));
        value.length = 4;
    }
    return value;
}

// One character as typed (the console's CP437), a blank too; or U+ and the
// code of any character, also one the console cannot show.
TypedValue read_character(const char* typed) {
    // Looked at before trimming, which would leave nothing of a single typed blank.
    if (strlen(typed) == 1) return utf8_bytes(cp437_to_unicode(static_cast<uint8_t>(typed[0])));
    std::string_view text = trimmed(typed);
    if (text.size() == 1) return utf8_bytes(cp437_to_unicode(static_cast<uint8_t>(text[0])));
    uint64_t code;
    // The limit of 10 leaves at most eight digits after U+, too few to overflow 64 bits. A lone U
    // never gets here; it was taken as a character above.
    bool named = text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+' && text.size() <= 10;
    if (!named || read_digits(text.substr(2), 16, code) != Digits::number)
        return refused(ValueRead::not_a_character);
    // The range D800 to DFFF holds the surrogates, which have no valid UTF-8 form.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return refused(ValueRead::out_of_range);
    return utf8_bytes(static_cast<char32_t>(code));
}

}  // namespace

TypedValue read_typed_value(const char* text, const ValueLine& line) {
    switch (line.kind) {
        case ValueKind::character: return read_character(text);
        case ValueKind::floating: return read_float(trimmed(text), line);
        case ValueKind::signed_number:
        case ValueKind::unsigned_number: return read_whole_number(trimmed(text), line);
    }
    return refused(ValueRead::not_a_number);
}
