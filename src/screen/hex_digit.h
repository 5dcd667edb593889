// Hexadecimal digits as the user types them into a field: taken in either
// case, kept and shown in lower case.
#pragma once

#include <cstdint>

inline bool is_hex_digit(uint8_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

inline char lower_hex_digit(uint8_t c) {
    return static_cast<char>(c >= 'A' && c <= 'F' ? c + ('a' - 'A') : c);
}

// The value of a digit already in lower case.
inline int hex_digit_value(char digit) {
    return digit <= '9' ? digit - '0' : digit - 'a' + 10;
}
