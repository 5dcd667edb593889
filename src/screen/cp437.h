// Code page 437, the character set of the console's cells, against Unicode
// and plain ASCII.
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
