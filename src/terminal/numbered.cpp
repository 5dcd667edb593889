// numbered_write, numbered_append, numbered_length_walked: a taken-apart
// terminal string filled in with its numbers.
#include "terminal/numbered.h"

#include "terminal/terminfo.h"

int numbered_write(char* into, const Numbered& numbered, int a, int b) {
    char* at = into;
    for (const Numbered::Piece& piece : numbered.pieces) {
        for (char byte : piece.text) *at++ = byte;
        if (piece.param < 0) continue;
        // With offset 1, a parameter of 4 goes out as 5.
        int value = (piece.param == 0 ? a : b) + piece.offset;
        if (value < 0) {
            *at++ = '-';
            value = -value;
        }
        int length = decimal_digits(value);
        // Digits are filled in from the right, so their count comes first. From 100000 up it is
        // always 10, and zeros lead: 123456 becomes 0000123456.
        for (int k = length - 1; k >= 0; --k, value /= 10) at[k] = static_cast<char>('0' + value % 10);
        at += length;
    }
    return static_cast<int>(at - into);
}

void numbered_append(std::string& into, const Numbered& numbered, int a, int b) {
    if (numbered.raw) {
        into += terminfo_fill(numbered.raw, a, b);
        return;
    }
    char text[256];
    // Up to 232 fixed bytes leave 24 for the numbers, enough for two of eleven characters, sign
    // included.
    if (numbered.fixed + numbered_room > static_cast<int>(sizeof text)) return;
    into.append(text, numbered_write(text, numbered, a, b));
}

int numbered_length_walked(const Numbered& numbered, int a, int b) {
    if (numbered.raw) return static_cast<int>(terminfo_fill(numbered.raw, a, b).size());
    int length = numbered.fixed;
    // Must count as numbered_write writes: for -5 decimal_digits gives 2, the sign and one digit.
    for (const Numbered::Piece& piece : numbered.pieces)
        if (piece.param >= 0) length += decimal_digits((piece.param == 0 ? a : b) + piece.offset);
    return length;
}
