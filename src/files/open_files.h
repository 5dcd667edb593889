// The two files of a run, the target and the journal, open from start-up to
// the way out.
#pragma once

#include <cstdint>
#include <string>

struct OpenFiles {
    int target_stream = -1;   // descriptor of the target file, read and write
    int journal_stream = -1;  // descriptor of pemrod.dat; -1 while none is open
    int32_t file_size = 0;    // 1 to 51,200 (16 MiB with --large), fixed for the run
    // Set when the journal could not be played back in full: its records are
    // then the only copy of the old bytes, and quitting must not delete it.
    bool keep_journal = false;
    // Viewing only: the target is open for reading and no journal is kept.
    bool read_only = false;
    std::string accepted_path;
    std::string display_name;
};
