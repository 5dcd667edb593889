// The file the edited one is compared with, and what is kept of it beside
// its document: its bytes at the page's offsets and the count of the bytes
// that differ.
#pragma once

#include <cstdint>
#include <vector>

#include "document/document.h"
#include "session/view_state.h"

// The files as a count was learnt from them: the file's write generation
// and both files' stamps.
struct CountBasis {
    uint64_t generation = 0;
    DocumentStamp file_stamp, other_stamp;
    bool operator==(const CountBasis&) const = default;
};
// What the searches for a difference have learnt of the whole file: of the
// bytes from first up to end (not included), how many differ. It holds for
// the files as they were when it was learnt (basis).
struct DifferenceCount {
    int64_t first = 0;
    int64_t end = 0;  // nothing learnt while end <= first
    int64_t differing = 0;
    CountBasis basis;
};

struct ComparedFile {
    Document document;           // read only; closed while there is no comparison
    PageBuffer page;             // what view.comparison points at while comparing
    std::vector<uint8_t> fresh;  // the page read again, before it is known to differ
    DifferenceCount count;
};
