// The two files of a run, the target and the journal, open from start-up to
// the way out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct OpenFiles {
    int target_stream = -1;   // descriptor of the target file, read and write
    int journal_stream = -1;  // descriptor of pemrod.dat; -1 while none is open
    int64_t file_size = 0;    // 1 to 51,200 (1 TiB with --large), fixed for the run
    // Set when the journal could not be played back in full: its records are
    // then the only copy of the old bytes, and quitting must not delete it.
    bool keep_journal = false;
    // Every record the open journal was given, as it holds them on disk: what
    // it is checked against, and what puts it back when changed from outside.
    std::vector<uint8_t> journal_copy;
    // The target is past 2 GiB, whose offsets a 5-byte record cannot hold:
    // its journal is pemrod64.dat, of 9-byte records.
    bool wide_journal = false;
    // Viewing only: the target is open for reading and no journal is kept.
    bool read_only = false;
    // The size of the last file refused as too large, -1 when none was: the
    // way out names it and the option that opens it.
    int64_t refused_size = -1;
    // ESC left the "Load a file" window while it said "File is too large":
    // the run failed.
    bool left_too_large = false;
    std::string accepted_path;
    std::string display_name;
};

// Whether the name the target was accepted by still leads to the open file.
// A file saved by rename over it, or deleted, is no longer the one the user
// sees: bytes written into it would be lost to them.
bool target_still_named(const OpenFiles& files);
