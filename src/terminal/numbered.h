// A terminal string with numbers in it, taken apart once so that the
// renderer fills in a move or a count and knows its length without tparm.
#pragma once

#include <string>
#include <vector>

// A string with numeric parameters, taken apart into text and numbers: each
// number is a parameter plus a fixed offset (cup's %i, rep's count less one).
// A string that will not come apart so keeps its terminfo form and goes
// through tparm when used.
struct Numbered {
    struct Piece {
        std::string text;  // sent before the number
        int param = -1;    // 0 or 1; -1: no number follows
        int offset = 0;
    };
    std::vector<Piece> pieces;
    int fixed = 0;              // the bytes of the pieces' text, numbers apart
    const char* raw = nullptr;  // terminfo's form, when the pieces would not do
    // Where each parameter is sent once, as moves do, its offset, for the
    // length without walking the pieces; otherwise simple is false.
    bool simple = false;
    int offsets[2] = {0, 0};
    bool sends[2] = {false, false};
    bool present() const { return !pieces.empty() || raw; }
};

// Appends the string with a and b filled in.
void numbered_append(std::string& into, const Numbered& numbered, int a, int b = 0);
// Its length with a and b, piece by piece; numbered_length is the short way.
int numbered_length_walked(const Numbered& numbered, int a, int b);
// The longest a number makes a string: room enough for numbered_write.
constexpr int numbered_room = 24;
// Writes the filled-in string at into (fixed + numbered_room bytes free) and
// returns its length; only for strings that are not raw.
int numbered_write(char* into, const Numbered& numbered, int a, int b = 0);

inline int decimal_digits(int value) {
    if (value < 0) return 1 + decimal_digits(-value);
    return value < 10      ? 1
           : value < 100   ? 2
           : value < 1000  ? 3
           : value < 10000 ? 4
                           : 5 + (value >= 100000) * 5;
}

inline int numbered_length(const Numbered& numbered, int a, int b = 0) {
    if (!numbered.simple) return numbered_length_walked(numbered, a, b);
    return numbered.fixed + (numbered.sends[0] ? decimal_digits(a + numbered.offsets[0]) : 0) +
           (numbered.sends[1] ? decimal_digits(b + numbered.offsets[1]) : 0);
}
