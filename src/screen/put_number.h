// Figures written without a format to read, for those every move rewrites.
#pragma once

#include <cstdint>

// Writes value at the cursor, zero-filled to digits digits of base 10 or 16
// (lower case, or upper as the row labels have it).
void put_number(int64_t value, int digits, int base, bool upper = false);
