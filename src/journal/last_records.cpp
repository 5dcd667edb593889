// The journal's records as the run's copy holds them: the last ones as the
// run of old bytes a step undo takes back, cut off once those are in the
// file again, and any of them encoded as the journal holds them.
#include <unistd.h>

#include <algorithm>

#include "files/file_io.h"
#include "journal/journal.h"

int64_t journal_records(const Journal& journal) {
    return journal.copy.records();
}

bool last_records_runs(const Journal& journal, int64_t count, std::vector<JournalRun>& runs) {
    const std::vector<JournalRun>& all = journal.copy.runs;
    int64_t first = journal_records(journal) - count;
    runs.clear();
    if (count <= 0 || first < 0) return false;
    for (auto run = all.rbegin(); run != all.rend() && run->first + run->count > first; ++run) {
        // The oldest run of the change may be the end of one it joined.
        int64_t skipped = std::max<int64_t>(0, first - run->first);
        runs.push_back({run->offset + skipped, run->count - skipped, run->first + skipped});
    }
    std::reverse(runs.begin(), runs.end());
    return true;
}

bool read_old_values(const Journal& journal, int64_t first, uint8_t* old_bytes, int32_t count) {
    return spill_read(journal.copy.old_values, first, old_bytes, count);
}

bool copy_records(const Journal& journal, int64_t first, int32_t count, uint8_t* bytes) {
    const std::vector<JournalRun>& runs = journal.copy.runs;
    int record_size = record_size_of(journal);
    if (count == 0) return true;
    // The old values go at the end of bytes, where encoding from the front
    // reaches them only once they have been taken.
    uint8_t* old_bytes = bytes + int64_t{count} * (record_size - 1);
    if (!read_old_values(journal, first, old_bytes, count)) return false;
    auto run = std::upper_bound(runs.begin(), runs.end(), first,
                                [](int64_t index, const JournalRun& r) { return index < r.first; });
    if (run == runs.begin()) return false;
    --run;
    // Run by run, as many records as each holds from where the last left off.
    for (int32_t done = 0; done < count; ++run) {
        int64_t index = first + done;
        int32_t length =
            static_cast<int32_t>(std::min<int64_t>(count - done, run->first + run->count - index));
        encode_run(static_cast<uint64_t>(run->offset + (index - run->first)), old_bytes + done, length,
                   bytes + int64_t{done} * record_size, journal.kind == JournalKind::wide);
        done += length;
    }
    return true;
}

CutResult cut_records(Journal& journal, int64_t count) {
    int64_t records = journal_records(journal) - count;
    if (records < 0 || !cut_file(journal.stream, static_cast<off_t>(records) * record_size_of(journal)))
        return CutResult::not_cut;
    withdraw_records(journal, records);
    return sync_file(journal.stream) ? CutResult::cut : CutResult::unconfirmed;
}
