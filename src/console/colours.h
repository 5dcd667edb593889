// The console's colours by what they show: PC attribute bytes, background x
// 16 + foreground.
#pragma once

#include <cstdint>

namespace colour {
constexpr uint8_t page = 0x1F;    // the bytes of the page, white on blue
constexpr uint8_t cursor = 0x2F;  // the cursor's cells, white on green
// The selected bytes, white on cyan: no other cell has a cyan ground, so a
// terminal without colours can give the selection a style of its own.
constexpr uint8_t selection = 0x3F;
}  // namespace colour
