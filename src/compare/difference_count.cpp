// learn_differences: the spans of the searches joined into one count.
#include "compare/difference_count.h"

#include <algorithm>

namespace {

bool holds(const DifferenceCount& count, const CountBasis& basis) {
    return count.end > count.first && count.basis == basis;
}

}  // namespace

CountBasis count_basis(const Session& session) {
    return {session.view.document->generation, stamp_of(*session.view.document),
            stamp_of(session.compared.document)};
}

void learn_differences(Session& session, const CountBasis& basis, int64_t first, int64_t end,
                       const int64_t* differing, int known) {
    DifferenceCount& count = session.compared.count;
    if (end <= first) return;
    bool meets = holds(count, basis) && first <= count.end && count.first <= end;
    if (!meets) {
        if (holds(count, basis) && count.end - count.first >= end - first) return;
        count = {first, end, known, basis};
        return;
    }
    // Inside the new span every differing byte is known, so those that
    // were counted already are the known ones inside the old span.
    int64_t twice = 0;
    for (int i = 0; i < known; ++i)
        if (differing[i] >= count.first && differing[i] < count.end) ++twice;
    count.differing += known - twice;
    count.first = std::min(count.first, first);
    count.end = std::max(count.end, end);
}

int64_t whole_difference_count(const Session& session) {
    const DifferenceCount& count = session.compared.count;
    if (!session.view.comparison.page || !holds(count, count_basis(session))) return -1;
    if (count.first > 0 || count.end < session.view.document->size) return -1;
    return count.differing;
}
