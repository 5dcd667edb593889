// append_record: one record onto the journal, on disk before the byte it
// undoes is written, and taken back again if that write fails.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_io.h"
#include "journal/journal.h"

namespace {

// The end of the last whole record: a piece of a record left by a crash or
// by another program is cut off, or every later record would be misread.
bool journal_end(int journal, int record_size, off_t& end) {
    struct stat status;
    if (fstat(journal, &status) != 0) return false;
    end = status.st_size / record_size * record_size;
    return end == status.st_size || ftruncate(journal, end) == 0;
}

}  // namespace

void withdraw_record(OpenFiles& files, off_t at) {
    ftruncate(files.journal_stream, at);
    if (at < static_cast<off_t>(files.journal_copy.size())) files.journal_copy.resize(at);
}

bool append_record(OpenFiles& files, const JournalRecord& record, off_t& at) {
    int record_size = record_size_of(files);
    if (!journal_end(files.journal_stream, record_size, at)) return false;
    uint8_t bytes[most_record_size];
    encode_record(record, bytes, files.wide_journal);
    // Without its name on disk the first record could vanish with a power
    // cut while the byte it undoes stays changed; a whole sync takes the
    // file's identity along with it.
    bool first = at == 0;
    if (write_all(files.journal_stream, bytes, record_size, at) &&
        (first ? sync_journal(files) && sync_journal_name() : sync_file(files.journal_stream))) {
        files.journal_copy.insert(files.journal_copy.end(), bytes, bytes + record_size);
        return true;
    }
    int error_number = errno;
    withdraw_record(files, at);
    errno = error_number;
    return false;
}

bool journal_has_record(const OpenFiles& files) {
    struct stat status;
    return files.journal_stream >= 0 && fstat(files.journal_stream, &status) == 0 &&
           status.st_size >= record_size_of(files);
}
