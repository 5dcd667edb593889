// The journal records' byte layouts, in one place for writing and reading.
#include "journal/journal.h"

void encode_record(const JournalRecord& record, uint8_t* bytes, bool wide) {
    int offset_bytes = wide ? 8 : 4;
    for (int i = 0; i < offset_bytes; ++i) bytes[i] = static_cast<uint8_t>(record.offset >> (8 * i));
    bytes[offset_bytes] = record.previous_value;
}

namespace {

// The width known when compiled, so that a long run costs a few stores a record.
template <int offset_bytes>
void encode_each(uint64_t offset, const uint8_t* old_bytes, int32_t count, uint8_t* bytes) {
    for (int32_t i = 0; i < count; ++i, bytes += offset_bytes + 1) {
        uint64_t at = offset + static_cast<uint64_t>(i);
        for (int b = 0; b < offset_bytes; ++b) bytes[b] = static_cast<uint8_t>(at >> (8 * b));
        bytes[offset_bytes] = old_bytes[i];
    }
}

}  // namespace

void encode_run(uint64_t offset, const uint8_t* old_bytes, int32_t count, uint8_t* bytes, bool wide) {
    if (wide)
        encode_each<8>(offset, old_bytes, count, bytes);
    else
        encode_each<4>(offset, old_bytes, count, bytes);
}

JournalRecord decode_record(const uint8_t* bytes, bool wide) {
    int offset_bytes = wide ? 8 : 4;
    JournalRecord record;
    for (int i = 0; i < offset_bytes; ++i) record.offset |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    record.previous_value = bytes[offset_bytes];
    return record;
}
