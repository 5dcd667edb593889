// The count of the bytes that differ, learnt from the searches for them:
// each search knows every byte it passed, and the count is whole once
// their spans, joined, cover the file.
#pragma once

#include <cstdint>

#include "session/session.h"

// The files as they are before a scan, to hold what it learns to.
CountBasis count_basis(const Session& session);

// A scan over the offsets from first up to end (not included) that found
// the known differing offsets among them and no others: it is joined to
// what was learnt before when the spans meet and the files are as they
// were, else it replaces that when it is the longer or the older no longer
// holds.
void learn_differences(Session& session, const CountBasis& basis, int64_t first, int64_t end,
                       const int64_t* differing, int known);
// How many bytes of the whole file differ, or -1 when that is not known:
// the spans do not cover it, or a file changed since.
int64_t whole_difference_count(const Session& session);
