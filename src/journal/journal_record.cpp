// The journal records' byte layouts, in one place for writing and reading.
#include "journal/journal.h"

void encode_record(const JournalRecord& record, uint8_t* bytes, bool wide) {
    int offset_bytes = wide ? 8 : 4;
    for (int i = 0; i < offset_bytes; ++i) bytes[i] = static_cast<uint8_t>(record.offset >> (8 * i));
    bytes[offset_bytes] = record.previous_value;
}

JournalRecord decode_record(const uint8_t* bytes, bool wide) {
    int offset_bytes = wide ? 8 : 4;
    JournalRecord record;
    for (int i = 0; i < offset_bytes; ++i) record.offset |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    record.previous_value = bytes[offset_bytes];
    return record;
}
