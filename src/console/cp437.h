// Code page 437, the character set of the console's cells, against Unicode
// and plain ASCII; the one reading of a UTF-8 character, and whether the
// locale has the terminal read UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The Unicode character a CP437 byte stands for (0x00 is U+0000, 0xFF the
// no-break space).
char32_t cp437_to_unicode(uint8_t byte);
// The byte that stands for a Unicode character, or -1 when none does. 0x00 is
// never returned, so a typed character never looks like "no key".
int unicode_to_cp437(char32_t character);
// What a cell holding the byte shows on a Unicode terminal: its character,
// with the two blank ones (0x00, 0xFF) as a space. Never a control character.
char32_t cp437_glyph(uint8_t byte);
// A printable ASCII stand-in for terminals without Unicode.
char cp437_ascii(uint8_t byte);
// UTF-8 text as CP437 bytes, one per character: a character without a
// glyph, and each byte that is not UTF-8, gives missing.
std::string utf8_to_cp437(std::string_view text, char missing);

// Whether the locale (LC_CTYPE) says the terminal reads UTF-8.
bool locale_is_utf8();

constexpr char32_t utf8_invalid = 0xFFFFFFFF;

// What the bytes at the start of a UTF-8 text hold: keys, names and pastes
// are all read so.
struct Utf8Read {
    int length;     // the bytes the lead says the character takes; 0 when it starts none
    int present;    // of those, how many are there and in their place, the lead included
    char32_t code;  // when all are present: the character, or utf8_invalid for an
                    // overlong form, a surrogate or a code past U+10FFFF
};

inline Utf8Read utf8_read(const uint8_t* bytes, int available) {
    uint8_t lead = bytes[0];
    if (lead < 0x80) return {1, 1, lead};
    int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                 : lead >= 0xE0 && lead <= 0xEF ? 3
                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                : 0;
    if (length == 0) return {0, 0, utf8_invalid};
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (i == available || (bytes[i] & 0xC0) != 0x80) return {length, i, utf8_invalid};
        code = code << 6 | (bytes[i] & 0x3F);
    }
    constexpr char32_t shortest[5] = {0, 0, 0x80, 0x800, 0x10000};
    bool valid = code >= shortest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    return {length, length, valid ? code : utf8_invalid};
}
