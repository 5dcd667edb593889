// The changes that step undo can take back and step redo can make again.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "document/document.h"
#include "files/spill_file.h"

// A change taken back: where it went and how many bytes it wrote there;
// the bytes themselves are the last count of redo_bytes.
struct RedoStep {
    int64_t offset = 0;
    int64_t count = 0;
    // For a change of many runs (a replace of every match), each of them;
    // their bytes lie one after another in those count.
    std::vector<FileRun> runs;
};

struct UndoSteps {
    // For each change whose records are still in the journal, oldest first,
    // how many records it has: they are always the journal's last ones.
    std::vector<int64_t> records;
    // For a change whose old bytes went back, or may have, while its
    // records stayed (the cut failed), the bytes it wrote, by its place in
    // records: the file no longer holds them for a redo to take.
    std::map<size_t, SpillFile> undone_bytes;
    // The changes undone, the latest undone last; a new change drops them.
    std::vector<RedoStep> redo;
    // The bytes of every step in redo, one after another, on disk.
    SpillFile redo_bytes;
    // While bytes typed one after another make the latest change: the offset
    // after its last byte (the file's size once the last byte is typed);
    // -1 when no typed run goes on. Any other key ends the run.
    int64_t typed_run_end = -1;
};

// Drops what could be redone: a new change was made.
inline void forget_redo(UndoSteps& steps) {
    steps.redo.clear();
    close_spill(steps.redo_bytes);
}

// Every step forgotten: the journal they stood on was emptied or made anew.
inline void forget_steps(UndoSteps& steps) {
    steps.records.clear();
    for (auto& kept : steps.undone_bytes) close_spill(kept.second);
    steps.undone_bytes.clear();
    forget_redo(steps);
    steps.typed_run_end = -1;
}
