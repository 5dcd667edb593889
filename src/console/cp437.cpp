// Code page 437: each byte's glyph as Unicode, and the way back.
#include "console/cp437.h"

#include <langinfo.h>

#include <algorithm>
#include <cstring>

namespace {

// Bytes 0x20 to 0x7E are ASCII itself; the rest are listed.
constexpr char32_t low_glyphs[32] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Indexed by byte - 0x80, so an entry's position is its meaning: byte 0xE1 reads index 0x61, which
// is 0x00DF. Moving an entry changes both directions of the mapping, since unicode_to_cp437
// searches through this same table.
constexpr char32_t high_glyphs[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 0x80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 0x90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 0xA0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 0xE0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 0xF0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Sixteen bytes a line, from 0x00 and from 0x80; ASCII stands for itself.
// The shades go from light to dark ('.', ':', '%'), so the scroll track,
// the backdrop and the marker ('#') differ.
constexpr char low_ascii[] =
    " ..............."
    "><|!PS_|^v><L-^v";
// Kept in step with high_glyphs, position for position: byte 0xDB is index 91 in both, the block
// 0x2588 there and '#' here.
constexpr char high_ascii[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    ".:%|+++++++|++++"
    "++++-++++++++=++"
    "+++++++++++#_||~"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";

}  // namespace

char32_t cp437_to_unicode(uint8_t byte) {
    if (byte < 0x20) return low_glyphs[byte];
    // Has to come before the ASCII test below, which would pass 0x7F through as a control
    // character.
    if (byte == 0x7F) return 0x2302;
    if (byte < 0x80) return byte;
    return high_glyphs[byte - 0x80];
}

// Tries each byte through cp437_to_unicode, so the two directions cannot disagree. The search
// starts at 1, so U+0000 gives -1 and not byte 0.
int unicode_to_cp437(char32_t character) {
    for (int byte = 1; byte < 256; ++byte)
        if (cp437_to_unicode(static_cast<uint8_t>(byte)) == character) return byte;
    return -1;
}

// For display: 0x00 maps to U+0000 and 0xFF to a no-break space, so both are shown as a plain
// space.
char32_t cp437_glyph(uint8_t byte) {
    if (byte == 0x00 || byte == 0xFF) return ' ';
    return cp437_to_unicode(byte);
}

char cp437_ascii(uint8_t byte) {
    if (byte < 0x20) return low_ascii[byte];
    if (byte == 0x7F) return '^';
    if (byte < 0x80) return static_cast<char>(byte);
    return high_ascii[byte - 0x80];
}

std::string utf8_to_cp437(std::string_view text, char missing) {
    std::string bytes;
    for (size_t at = 0; at < text.size();) {
        // Four bytes is the longest UTF-8 sequence; near the end of text only what remains is
        // offered.
        int available = static_cast<int>(std::min<size_t>(text.size() - at, 4));
        Utf8Read read = utf8_read(reinterpret_cast<const uint8_t*>(text.data()) + at, available);
        bool whole = read.length > 0 && read.present == read.length;
        // Held as an int so that -1 stays apart from the bytes 0x80 to 0xFF.
        int byte = whole && read.code != utf8_invalid ? unicode_to_cp437(read.code) : -1;
        bytes += byte < 0 ? missing : static_cast<char>(byte);
        // A sequence that is not whole costs one byte and leaves one `missing`, so the loop always
        // moves on; a whole one is stepped over at once, even when it has no CP437 byte.
        at += whole ? read.length : 1;
    }
    return bytes;
}

// Depends on the locale in force: until setlocale has adopted the user's, nl_langinfo answers for
// the "C" locale.
bool locale_is_utf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (strcmp(codeset, "UTF-8") == 0 || strcmp(codeset, "utf8") == 0);
}
