// The journal's last records, as a step undo takes them: read back as the
// run of old bytes they hold, then cut off once those are in the file again.
#include <unistd.h>

#include "files/file_io.h"
#include "journal/journal.h"

bool last_records_run(const Journal& journal, int64_t count, int64_t& offset,
                      std::vector<uint8_t>& old_bytes) {
    const std::vector<uint8_t>& copy = journal.copy;
    int64_t size = static_cast<int64_t>(copy.size());
    int record_size = record_size_of(journal);
    bool wide = journal.kind == JournalKind::wide;
    if (count <= 0 || size < count * record_size) return false;
    const uint8_t* records = copy.data() + size - count * record_size;
    offset = static_cast<int64_t>(decode_record(records, wide).offset);
    old_bytes.resize(count);
    for (int64_t i = 0; i < count; ++i) {
        JournalRecord record = decode_record(records + i * record_size, wide);
        if (record.offset != static_cast<uint64_t>(offset + i)) return false;
        old_bytes[i] = record.previous_value;
    }
    return true;
}

CutResult cut_records(Journal& journal, int64_t count) {
    std::vector<uint8_t>& copy = journal.copy;
    off_t end = static_cast<off_t>(copy.size()) - count * record_size_of(journal);
    if (end < 0 || !cut_file(journal.stream, end)) return CutResult::not_cut;
    copy.resize(end);
    return sync_file(journal.stream) ? CutResult::cut : CutResult::unconfirmed;
}
