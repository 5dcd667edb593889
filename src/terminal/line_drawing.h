// The VT100 line-drawing set (terminfo's acsc letters) for the CP437 glyphs
// a terminal without Unicode can draw with it.
#pragma once

#include <cstdint>

// The letter for a CP437 byte, 0 for a glyph the set does not draw. Double
// frame lines become single ones, as the set has no others. The scroll bar's
// pieces and the backdrop get letters that differ from each other: the
// backdrop the checker board, the track the bullet, the marker the diamond,
// the arrows the set's own (which fewer terminals have).
char vt100_letter(uint8_t byte);
