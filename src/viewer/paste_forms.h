// The forms of hexadecimal that a paste in the Hexadecimal pane is read in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes a paste names, in the first of these forms that takes the whole
// text: an xxd dump (its offsets and its text column left out, the text
// column checked against the bytes), pairs of hexadecimal digits, a C array
// of 0x bytes, or C strings. False when none takes it all.
bool hex_paste_bytes(const std::string& text, std::vector<uint8_t>& bytes);
