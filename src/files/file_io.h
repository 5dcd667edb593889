// Reads, writes and syncs at absolute offsets, through interrupted and short
// calls: every access to the bytes of the target file and the journal.
#pragma once

#include <sys/types.h>

#include <cstdint>

// Reads up to length bytes at offset; returns how many came. Fewer come only
// at the end of the file (errno is then EIO) or on an error (errno says which).
int32_t read_at(int fd, uint8_t* buffer, int32_t length, off_t offset);
// Reads all length bytes at offset, or returns false with errno set.
bool read_all(int fd, uint8_t* buffer, int32_t length, off_t offset);
bool read_byte(int fd, off_t offset, uint8_t& value);
// Writes all length bytes at offset, or returns false with errno set.
bool write_all(int fd, const uint8_t* bytes, int32_t length, off_t offset);
// Waits until the disk holds the data written to fd.
bool sync_file(int fd);
