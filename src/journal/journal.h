// The undo journal pemrod.dat: its record format, its life from creation to
// deletion with the checks that keep it ours, appending records and reading
// them back. It never touches the file the records belong to (document/
// writes them back there); it reports what happened, the commands tell the user.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/spill_file.h"

// A target of up to 2 GiB, whose offsets fit 31 bits, has pemrod.dat of
// 5-byte records; a larger one pemrod64.dat of 9-byte records. The other
// name keeps every reader of the first from taking the second for it.
constexpr const char* journal_name = "pemrod.dat";
constexpr const char* wide_journal_name = "pemrod64.dat";
constexpr int journal_record_size = 5;
constexpr int wide_record_size = 9;
constexpr int most_record_size = wide_record_size;
constexpr int64_t largest_narrow_target = int64_t{1} << 31;

inline bool needs_wide_journal(int64_t target_size) {
    return target_size > largest_narrow_target;
}

// Which of the two a journal is, chosen by the size of its file.
enum class JournalKind { narrow, wide };

inline JournalKind journal_kind_for(int64_t target_size) {
    return needs_wide_journal(target_size) ? JournalKind::wide : JournalKind::narrow;
}
inline const char* journal_name_of(JournalKind kind) {
    return kind == JournalKind::wide ? wide_journal_name : journal_name;
}
inline int record_size_of(JournalKind kind) {
    return kind == JournalKind::wide ? wide_record_size : journal_record_size;
}

// Records for consecutive offsets, written one after another. A run that
// goes on where the last one ended joins it: its records read the same.
struct JournalRun {
    int64_t offset = 0;  // of the first record's byte
    int64_t count = 0;
    int64_t first = 0;  // the index of its first record in the journal
};

// What the journal's inode said after the run's last write: any write,
// truncation or change of its metadata from outside moves its change time.
struct JournalSeen {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec changed{}, modified{};
};

// The run's own account of the open journal: every record it wrote there,
// kept as runs of offsets and a file of old values so that memory does not
// grow with them, and what the journal looked like after the run's last
// write to it.
struct JournalCopy {
    std::vector<JournalRun> runs;
    SpillFile old_values;  // one byte a record, in the journal's order
    JournalSeen seen;
    // The journal's last records as written, as many as fit in a KiB: what
    // the check compares its end with, at no cost but the read.
    std::vector<uint8_t> tail;
    int64_t records() const { return old_values.size; }
};

// The long passes over a journal, which a large one makes slow: a whole
// read that checks it, and the rewrite that mends it.
enum class JournalPass : uint8_t { checking, mending };
// Told how far such a pass has got, in bytes of the journal, every block of
// them, and told once when it is over, whatever it found.
struct JournalPassWatch {
    void (*step)(void* context, JournalPass pass, int64_t done, int64_t total);
    void (*over)(void* context);
    void* context;
};

// The journal of one document, open from start-up to the way out.
struct Journal {
    int stream = -1;  // descriptor of pemrod.dat; -1 while none is open
    JournalKind kind = JournalKind::narrow;
    // Set when the journal could not be played back in full: its records are
    // then the only copy of the old bytes, and quitting must not delete it.
    bool keep = false;
    // Every record the open journal was given: what it is checked against,
    // and what puts it back when changed from outside.
    JournalCopy copy;
    const JournalPassWatch* watch = nullptr;  // nullptr: the passes tell nothing
};

inline const char* journal_name_of(const Journal& journal) {
    return journal_name_of(journal.kind);
}
inline int record_size_of(const Journal& journal) {
    return record_size_of(journal.kind);
}

struct JournalRecord {
    uint64_t offset = 0;         // of the changed byte in the target file
    uint8_t previous_value = 0;  // what the byte held just before the change
};

// On disk the offset comes least significant byte first, 4 bytes of it in
// a 5-byte record and 8 in a wide one, then the value.
void encode_record(const JournalRecord& record, uint8_t* bytes, bool wide);
JournalRecord decode_record(const uint8_t* bytes, bool wide);
// The records of count bytes from offset, their old values from old_bytes,
// one after another into bytes. The old values may lie in bytes' last
// count bytes: each is taken before its place is written.
void encode_run(uint64_t offset, const uint8_t* old_bytes, int32_t count, uint8_t* bytes, bool wide);

// no_number: pemrod.dat holds an earlier run's records, and no kept
// journal can be numbered above the highest there; it stays as it is.
enum class JournalResult { ok, cannot_create, in_use, no_number };

// The file a journal was made for, kept with the journal apart from its
// records: whatever they look like, it says where they belong.
struct JournalIdentity {
    bool known = false;  // false: the journal does not say
    uint64_t device = 0, inode = 0;
    int64_t size = 0;
    std::string path;  // absolute, as the run reached the file
};

// The identity of the file whose status is file, reached by name.
JournalIdentity identity_of(const struct stat& file, const std::string& name);
// Writes identity onto the journal open on fd. False where the file system
// keeps no extended attributes: the journal then has none.
bool keep_identity(int journal, const JournalIdentity& identity);
// What the journal open on fd says of its file; known is false when it has
// no identity, or one that cannot be read: garbled then says what is wrong
// with it, and is empty otherwise.
JournalIdentity kept_identity(int journal, std::string& garbled);
JournalIdentity kept_identity(int journal);
// Whether a journal made for kept belongs to file: the same device and
// inode, or the same absolute path and size.
bool same_target(const JournalIdentity& kept, const JournalIdentity& file);

// A pemrod.dat with records that an earlier run left, moved out of the way.
struct MovedJournal {
    std::string name;                        // pemrod.dat.1, or one past the highest kept; empty when none
    off_t records = 0;                       // the whole records it holds
    JournalIdentity file;                    // the file it belongs to, as far as it says
    int unsynced = 0;                        // errno when the disk did not confirm the new name
    JournalKind kind = JournalKind::narrow;  // which of the two it was
};

// Whose a journal is: only one of the user's own, known by this one name,
// that is not the target (emptying or playing that would lose the user's
// bytes) is ever taken, moved aside or played back. Another user's, or one
// with a second name, may have been planted to be played into the file.
// target is the identity of the file; one not known is no file.
enum class JournalOwner { ours, another_user, more_names, the_file };
JournalOwner journal_owner(const struct stat& journal, const JournalIdentity& target);

// Creates pemrod.dat in the current directory, empty, as journal.stream, and
// holds an exclusive lock on it while it is open. An empty one is taken as
// it is; one with records is first renamed aside, as moved tells, never
// emptied. Only a regular file of the user's own with no other name is ever
// taken or moved: a link, a directory, a FIFO, a device, someone else's file
// or the target itself is cannot_create. A journal locked by another running
// program is in_use, and left untouched. The new journal names target, the
// file it is for, which create_journal(Document&) of document/ gives.
JournalResult create_journal(Journal& journal, const JournalIdentity& target, MovedJournal& moved);
// Deletes pemrod.dat and creates it anew, empty. A failure leaves no journal
// open (stream -1).
JournalResult reset_journal(Journal& journal, const JournalIdentity& target, MovedJournal& moved);
// Renames whatever is at name (pemrod.dat or pemrod64.dat) to name.1, or
// one past the highest number kept, never over an existing file, and syncs
// the directory. False, errno saying why, when it could not be renamed;
// unsynced is the errno of a directory sync that failed after the rename,
// else 0.
bool rename_journal_aside(const char* name, std::string& new_name, int& unsynced);
// Deletes pemrod.dat, if it is still the file we hold, then closes it.
void delete_journal(Journal& journal);
// Closes pemrod.dat and leaves it on disk with its records.
void close_journal(Journal& journal);
// Has the disk hold all of pemrod.dat, for a run that ends and leaves it.
// False, errno saying why, when the disk did not confirm it.
bool sync_journal(const Journal& journal);
// Has the directory hold the journal's name on disk, so that a power cut
// cannot lose the name of a journal whose records are there. False, errno
// saying why, when the disk did not confirm it.
bool sync_journal_name();

// Appends record after the last record this run wrote and waits for the
// disk (for the first record, for the directory too). at is where it went.
// False when it could not be kept (errno says why): pemrod.dat then holds
// the records it held before.
bool append_record(Journal& journal, const JournalRecord& record, off_t& at);
// The same for a run of count bytes from offset: one record for each, in
// the order of the bytes, with its old value from old_bytes, synced once.
bool append_run_records(Journal& journal, int64_t offset, const uint8_t* old_bytes, int64_t count, off_t& at);
// The steps of a long run: records for count bytes from offset written
// after the last ones and kept in the run's copy, not yet synced (false,
// errno saying why, with none of them kept)...
bool add_records(Journal& journal, int64_t offset, const uint8_t* old_bytes, int32_t count);
// ...and every record added so far waited for; first says that the journal
// was empty before them, so that its name and identity go to disk too.
bool confirm_records(Journal& journal, bool first);
// Keeps only the first records, in the journal and in the copy: for a
// change that was never made.
void withdraw_records(Journal& journal, int64_t records);
// Takes back the records from the one appended at at on.
void withdraw_record(Journal& journal, off_t at);
// How many records this run wrote to the open journal.
int64_t journal_records(const Journal& journal);
// The runs the last count records make, oldest first, for a change of many
// runs (a replace of every match); false when the journal has fewer.
bool last_records_runs(const Journal& journal, int64_t count, std::vector<JournalRun>& runs);
// The old values of count records from the first, from the run's copy.
bool read_old_values(const Journal& journal, int64_t first, uint8_t* old_bytes, int32_t count);
// count records from the first, as the journal holds them, from the run's
// copy; bytes takes count records.
bool copy_records(const Journal& journal, int64_t first, int32_t count, uint8_t* bytes);
enum class CutResult {
    cut,          // the journal holds count records fewer, on disk
    not_cut,      // it holds them still (errno says why)
    unconfirmed,  // cut, but the disk did not confirm it (errno says why)
};
// Cuts the last count records off the journal and waits for the disk: for a
// step undo, once their old bytes are back in the file.
CutResult cut_records(Journal& journal, int64_t count);
// Whether a journal is open and holds a record.
bool journal_has_record(const Journal& journal);
// Notes the open journal's inode, size and times as the run's last write
// to it left them, for the next check.
void note_journal_seen(Journal& journal);
// Empties the run's copy, for a journal closed or deleted.
void forget_journal_copy(Journal& journal);
// The records within the journal's last KiB are compared on every check.
constexpr int32_t journal_tail_bytes = 1024;
inline int32_t tail_records_of(const Journal& journal) {
    return journal_tail_bytes / record_size_of(journal);
}

// Whether the disk holding the journal has room for needed more bytes;
// free is what it has. A disk that does not say is taken to have room.
bool disk_has_room(int64_t needed, int64_t& free);
// What a change of count bytes takes on the disk: its records and the
// run's copy of their old values.
inline int64_t room_for_change(const Journal& journal, int64_t count) {
    return count * (record_size_of(journal) + 1);
}

// What a look at pemrod.dat found against the records this run gave it.
enum class JournalFound {
    intact,    // the open journal, holding exactly those records
    deleted,   // no file by that name
    replaced,  // another file under that name
    altered,   // the open journal, but shortened, grown or overwritten
};

// What making pemrod.dat whole again came to.
struct JournalMend {
    JournalFound found = JournalFound::intact;
    bool whole = true;       // pemrod.dat holds every record of this run, on disk
    std::string moved_name;  // where a file found under its name went; empty if none
    int error_number = 0;    // why it could not be made whole
    int64_t records = 0;     // the records it was to hold
};

// Whether pemrod.dat still names the open journal and holds exactly the
// records this run wrote to it (journal.copy). While its inode, size and
// change and modification times are as the run's last write left them,
// only the records of its last KiB are read; any difference there has it
// read whole. A journal found intact after a whole read has its new times
// noted.
JournalFound look_at_journal(Journal& journal);
// Puts the journal back whole from those records after a look found it
// changed: in place when only its bytes changed, else as a new pemrod.dat
// for target, a file found under the name first moved aside (never the
// journal of another running Pemrod). Nothing to do for one found intact;
// document/'s make_journal_whole looks and mends in one.
JournalMend mend_journal(Journal& journal, JournalFound found, const JournalIdentity& target);

// What opening a journal kept by an earlier run found.
enum class KeptJournalCheck {
    ok,
    cannot_open,
    symbolic_link,
    not_regular,
    another_user,
    more_names,
    is_the_file,
    in_use,
    moved,
};
struct KeptJournal {
    KeptJournalCheck check;
    int fd;            // open for reading and locked when ok, else -1
    int error_number;  // errno of a failed open
};

// Opens the journal name for playing back onto the file target:
// a regular file, not reached through a symbolic link, ours as a start
// takes one (journal_owner), and locked exclusively (a running Pemrod's
// own is in_use).
KeptJournal open_kept_journal(const std::string& name, const JournalIdentity& target);
// Deletes name if it still names the file open on fd.
bool delete_kept_journal(const std::string& name, int fd);
