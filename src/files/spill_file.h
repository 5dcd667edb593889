// An unlinked file beside the journal for bytes a run must keep but need not
// hold in memory: the journal's old values, the bytes to redo, a copy. It
// has no name, so nothing is left of it however the run ends.
#pragma once

#include <cstdint>

struct SpillFile {
    int fd = -1;       // -1 until the first byte is kept
    int64_t size = 0;  // the bytes it holds, from its start
};

// Appends length bytes at its end, opening it in directory first if it is
// not open. False, errno saying why, when they could not all be kept: it
// then holds what it held before.
bool spill_append(SpillFile& spill, const uint8_t* bytes, int32_t length, const char* directory = ".");
// Reads length bytes from at; false, errno saying why, when they did not all come.
bool spill_read(const SpillFile& spill, int64_t at, uint8_t* bytes, int32_t length);
// Keeps only its first size bytes.
void spill_cut(SpillFile& spill, int64_t size);
void close_spill(SpillFile& spill);
