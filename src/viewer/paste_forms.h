// The forms of hexadecimal that a paste in the Hexadecimal pane is read in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes a paste names. A text that begins as a line of an xxd dump is
// taken only as a dump: its offsets and its text column left out, the
// offsets running on from line to line, a text column, if the copy holds
// one, showing the bytes. Any other text in the first of these forms that
// takes all of it: pairs of hexadecimal digits, a C array of 0x bytes, or
// C strings. False when none takes it.
bool hex_paste_bytes(const std::string& text, std::vector<uint8_t>& bytes);
