// What a number or a character typed into the values window stands for:
// the bytes of one of its lines, in that line's type and byte order.
#pragma once

#include <cstdint>

enum class ValueKind : uint8_t { signed_number, unsigned_number, floating, character };

// A line of the values window that takes a typed value. A character's
// width is the bytes its UTF-8 form takes, so it is not given.
struct ValueLine {
    ValueKind kind;
    int width;  // 1, 2, 4 or 8 bytes
    bool big_endian;
};

enum class ValueRead : uint8_t {
    read,
    not_a_number,     // nothing the line takes: no digits, or more than the number
    out_of_range,     // a number the line's bytes cannot hold
    not_a_character,  // on the UTF-8 line: neither one character nor U+ and a code
};

struct TypedValue {
    ValueRead result;
    uint8_t bytes[8];
    int length;  // bytes to write, when read
};

// Reads text as the line takes it: a decimal number, or 0x and hexadecimal
// digits, which are the bytes' bits (also on the float lines); a float in
// decimal, with an exponent, inf or nan on the float lines; one character,
// or U+ and its code, on the UTF-8 line. Blanks around it are dropped.
TypedValue read_typed_value(const char* text, const ValueLine& line);
