// The run's own account of the open journal: every record it wrote there,
// kept as runs of offsets and a file of old values so that memory does not
// grow with them, and what the journal looked like after the run's last
// write to it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <vector>

#include "files/spill_file.h"

// Records for consecutive offsets, written one after another. A run that
// goes on where the last one ended joins it: its records read the same.
struct JournalRun {
    int64_t offset = 0;  // of the first record's byte
    int64_t count = 0;
    int64_t first = 0;  // the index of its first record in the journal
};

// What the journal's inode said after the run's last write: any write,
// truncation or change of its metadata from outside moves its change time.
struct JournalSeen {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{}, modified{};
};

struct JournalCopy {
    std::vector<JournalRun> runs;
    SpillFile old_values;  // one byte a record, in the journal's order
    JournalSeen seen;
    // The journal's last records as written, as many as fit in a KiB: what
    // the check compares its end with, at no cost but the read.
    std::vector<uint8_t> tail;
    int64_t records() const { return old_values.size; }
};
