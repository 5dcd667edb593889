// CP437 glyphs as letters of the VT100 line-drawing set.
#include "terminal/line_drawing.h"

char vt100_letter(uint8_t byte) {
    switch (byte) {
        case 0xB3:
        case 0xBA: return 'x';
        case 0xC4:
        case 0xCD: return 'q';
        case 0xDA:
        case 0xD5:
        case 0xD6:
        case 0xC9: return 'l';
        case 0xBF:
        case 0xB7:
        case 0xB8:
        case 0xBB: return 'k';
        case 0xC0:
        case 0xD3:
        case 0xD4:
        case 0xC8: return 'm';
        case 0xD9:
        case 0xBD:
        case 0xBE:
        case 0xBC: return 'j';
        case 0xC3:
        case 0xC6:
        case 0xC7:
        case 0xCC: return 't';
        case 0xB4:
        case 0xB5:
        case 0xB6:
        case 0xB9: return 'u';
        case 0xC2:
        case 0xD1:
        case 0xD2:
        case 0xCB: return 'w';
        case 0xC1:
        case 0xCF:
        case 0xD0:
        case 0xCA: return 'v';
        case 0xC5:
        case 0xD7:
        case 0xD8:
        case 0xCE: return 'n';
        case 0xB1: return 'a';  // medium shade: the backdrop
        case 0xB0: return '~';  // light shade: the scroll track
        case 0xFA: return '~';  // middle dot
        case 0xFE: return '`';  // small square: the scroll marker
        case 0xDB:
        case 0xB2: return '0';  // full block, dark shade
        case 0x1E: return '-';  // up triangle
        case 0x1F: return '.';  // down triangle
        case 0xF8: return 'f';  // degree
        case 0xF1: return 'g';  // plus or minus
        case 0xF3: return 'y';  // less or equal
        case 0xF2: return 'z';  // greater or equal
        case 0xE3: return '{';  // pi
        case 0x9C: return '}';  // pound
    }
    return 0;
}
