#pragma once

#include <cstdint>

// Reads up to length bytes at offset, through interrupted and short reads;
// returns how many came (fewer only at the end of the file or on an error).
int32_t read_at(int fd, uint8_t* buffer, int32_t length, int32_t offset);
