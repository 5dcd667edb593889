// The journal record's byte layout, in one place for writing and reading.
#include "journal/journal.h"

void encode_record(const JournalRecord& record, uint8_t* bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(record.offset >> (8 * i));
    bytes[4] = record.previous_value;
}

JournalRecord decode_record(const uint8_t* bytes) {
    JournalRecord record;
    for (int i = 0; i < 4; ++i) record.offset |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    record.previous_value = bytes[4];
    return record;
}
