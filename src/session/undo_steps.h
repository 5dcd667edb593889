// The changes that step undo can take back and step redo can make again.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

// A change taken back: where it went and the bytes it wrote there.
struct RedoStep {
    int64_t offset = 0;
    std::vector<uint8_t> bytes;
};

struct UndoSteps {
    // For each change whose records are still in the journal, oldest first,
    // how many records it has: they are always the journal's last ones.
    std::vector<int64_t> records;
    // For a change whose old bytes went back, or may have, while its
    // records stayed (the cut failed), the bytes it wrote, by its place in
    // records: the file no longer holds them for a redo to take.
    std::map<size_t, std::vector<uint8_t>> undone_bytes;
    // The changes undone, the latest undone last; a new change drops them.
    std::vector<RedoStep> redo;
    // While bytes typed one after another make the latest change: the offset
    // after its last byte (the file's size once the last byte is typed);
    // -1 when no typed run goes on. Any other key ends the run.
    int64_t typed_run_end = -1;
};

// Every step forgotten: the journal they stood on was emptied or made anew.
inline void forget_steps(UndoSteps& steps) {
    steps.records.clear();
    steps.undone_bytes.clear();
    steps.redo.clear();
    steps.typed_run_end = -1;
}
