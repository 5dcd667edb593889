// A file shown by a view: its open descriptor, its size, its journal. Every
// read and write of its bytes goes through this room, and no other touches
// the descriptor. Results only, never a window: the commands tell the user.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_io.h"
#include "files/spill_file.h"
#include "journal/journal.h"

struct Document {
    int descriptor = -1;  // open for reading (and writing unless read_only); -1 when closed
    int64_t size = 0;     // 1 to 51,200 (1 TiB with --large), fixed for the run
    // Viewing only: the file is open for reading and no journal is kept.
    bool read_only = false;
    std::string accepted_path;
    std::string display_name;
    // The size of the last file refused as too large while this one was
    // chosen, -1 when none was: the way out names it and the option that
    // opens it.
    int64_t refused_size = -1;
    // ESC left the "Load a file" window while it said "File is too large":
    // the run failed.
    bool left_too_large = false;
    Journal journal;  // its undo journal; never opened for a read-only one
    // Bytes written over the file since its last sync (a byte written twice
    // counts twice): their records are on disk, so a crash still puts the
    // file back, and the user's keys need not wait for the disk twice a
    // byte (write_run with FileSync::later).
    int64_t unsynced_bytes = 0;
    // Counts the writes over the bytes, so that what was worked out from
    // them (a count of the bytes that differ from another file) can tell it
    // is out of date.
    uint64_t generation = 0;
};

// Opening and closing.

// What trying one name gave.
enum class TargetCheck { accepted, too_small, too_large, read_only, in_use, not_found };

// Opens name as the document when it is a regular file that opens for
// reading and writing (for reading, when document.read_only), is not locked
// by another program and holds 1 to largest_size bytes; then descriptor,
// size and the journal's kind are set, and unless read_only the file stays
// locked while it is open. On any refusal nothing is left open.
TargetCheck open_target(const std::string& name, int64_t largest_size, Document& document);

// What opening a file for --undo gave.
enum class UndoTargetCheck { opened, cannot_open, not_regular, in_use };
// Opens name for writing and locked like the target of a run, of any size
// (it says which journal it has); error_number is a failed open's errno.
UndoTargetCheck open_undo_target(const std::string& name, Document& document, int& error_number);

// What opening a file to compare with gave.
enum class OtherCheck { opened, cannot_open, not_regular };
// Opens name for reading only, of any size, with no lock and no journal:
// it is only ever read. error_number is a failed open's errno.
OtherCheck open_other(const std::string& name, Document& document, int& error_number);

// Closes the descriptor, if open.
void close_document(Document& document);

// Whether the name the document was accepted by still leads to the open
// file. A file saved by rename over it, or deleted, is no longer the one the
// user sees: bytes written into it would be lost to them.
bool target_still_named(const Document& document);

// The identity of the open file, as its journal names it.
JournalIdentity identity_of(const Document& document);

// What the open file's status says of its bytes: a write from anywhere
// changes it (its times and its size).
struct DocumentStamp {
    int64_t size = -1;  // -1: the status could not be had
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;
    bool operator==(const DocumentStamp&) const = default;
};
DocumentStamp stamp_of(const Document& document);

// Reading. Inline, so that a page read costs no more than the call.

// Reads up to length bytes at offset; returns how many came (fewer only at
// the end of the file or on an error, errno then saying which).
inline int32_t read_bytes(const Document& document, int64_t offset, uint8_t* into, int32_t length) {
    return read_at(document.descriptor, into, length, offset);
}
// Reads all length bytes at offset, or returns false with errno set.
inline bool read_run(const Document& document, int64_t offset, uint8_t* into, int32_t length) {
    return read_all(document.descriptor, into, length, offset);
}

// A page read: how many bytes came, and the errno of a read that gave fewer
// than the file holds there (0 when the file just ends sooner, cut short
// from outside).
struct PageRead {
    int32_t count;
    int error_number;
};
// Why a read gave only got bytes, which is rare, is looked at out of line.
PageRead short_page(const Document& document, int64_t offset, int32_t got);
inline PageRead read_page(const Document& document, int64_t offset, uint8_t* into, int32_t length) {
    int32_t got = read_bytes(document, offset, into, length);
    if (got == length || got >= document.size - offset) return {got, 0};
    return short_page(document, offset, got);
}

// A long scan's reads, told to the kernel before they come, so that the
// disk reads ahead of the scan in either direction while the bytes already
// read are looked at: read_ahead asks for length bytes from offset now,
// reading_in_order says that the reads go on forward (on) or come as they
// come (off). Only advice: nothing fails.
void read_ahead(const Document& document, int64_t offset, int64_t length);
void reading_in_order(const Document& document, bool on);

// Writing, always through the journal.

enum class EditResult {
    written,         // records and bytes all on disk
    stopped,         // its watch stopped it; what it wrote is on disk, one undo step
    no_journal,      // no journal is open to take the records
    file_replaced,   // the path no longer names the file that is open
    file_shortened,  // the run reaches past the file's present end
    no_room,         // the disk cannot take its records; nothing written
    read_failed,     // the bytes' present values could not be read
    journal_failed,  // the records could not be appended; nothing changed
    target_failed,   // the bytes could not be written; nothing changed
    target_mixed,    // the bytes could not all be written, nor the old ones put back
    unconfirmed,     // the bytes were written but the disk did not confirm them
    journal_mended,  // pemrod.dat had been changed from outside; nothing written
};

struct RunOutcome {
    EditResult result;
    int error_number;              // errno of a failure
    JournalMend mend = {};         // for journal_mended
    int64_t written = 0;           // bytes of the run now in the file, their records kept
    int64_t needed = 0, free = 0;  // for no_room: the bytes it needs, and the disk has
};

// Bytes are read and written a block at a time, so that memory stays the
// same for a run of any length.
constexpr int32_t run_block_bytes = 32 * 1024;

// Where a run's bytes come from, a block at a time: all of them in memory,
// a pattern repeated from the run's first byte, or a spill file from an
// offset.
struct RunBytes {
    const uint8_t* bytes = nullptr;
    const uint8_t* pattern = nullptr;
    int pattern_length = 0;
    const SpillFile* spill = nullptr;
    int64_t spill_at = 0;
};
// The run's bytes from at, length of them; false (errno set) when a spill
// file's could not be read.
bool run_bytes_at(const RunBytes& source, int64_t at, uint8_t* bytes, int32_t length);

// Told between the blocks of a long run how far it has got; false stops it.
struct RunWatch {
    bool (*goes_on)(void* context, int64_t done, int64_t total) = nullptr;
    void* context = nullptr;
    bool go_on(int64_t done, int64_t total) const { return !goes_on || goes_on(context, done, total); }
};

// Whether write_run waits for the disk to hold the new bytes, or leaves
// that to sync_bytes (the old ones are on disk in the journal either way).
enum class FileSync { now, later };

// Writes count bytes over the file from offset: the old bytes go into the
// journal first, then the new ones, 4 MiB at a time, the records of each
// part synced before its bytes are written, the file synced once at the
// end (or, with FileSync::later, when sync_bytes comes). A run the disk has no room for (its records and the
// copy of their old values) is refused first. A write that fails part way puts that part's old bytes back and
// takes their records out again where it can; the parts before stay written, as does all a stopped run wrote.
RunOutcome write_run(Document& document, int64_t offset, const RunBytes& source, int64_t count,
                     const RunWatch& watch = {}, FileSync sync = FileSync::now);
// Waits for the disk to hold every byte written over the file, if any wait;
// false with errno set when it did not confirm them (they are still owed).
bool sync_bytes(Document& document);

// One run of a change made of many, such as a replace of every match.
struct FileRun {
    int64_t offset = 0;
    int64_t count = 0;  // at most run_block_bytes
};
// Writes the runs, rising and none overlapping, over the file, their bytes
// one after another from source's start: the records of all of them first,
// synced once, then the bytes, the file synced once. A write that fails
// puts the old bytes back and takes their records out again where it can.
// For a few thousand at a time: the caller cuts a long change in batches.
RunOutcome write_runs(Document& document, const std::vector<FileRun>& runs, const RunBytes& source);
// A batch's runs: their records, synced once, take 20 KiB to 36 KiB.
constexpr size_t runs_per_batch = 4096;

// Whether the run of count bytes from offset can be written or put back:
// the file is still the one its name leads to, and long enough.
enum class RunCheck { fits, unreadable, replaced, shortened };
RunCheck check_run(const Document& document, int64_t offset, int64_t count);
// The same as a write's outcome: written when the run fits.
RunOutcome check_outcome(RunCheck check);
// For a step undo of the journal's last count records, a run from offset:
// keeps the bytes there at the end of redo (unless kept says they are there
// already), then writes the records' old values over them and waits for
// the disk. The journal is left alone, and redo keeps what was added to it
// whatever came (not_kept: redo could not take them).
enum class PutBack { done, read_failed, not_kept, write_failed };
PutBack put_bytes_back(Document& document, int64_t offset, int64_t count, SpillFile& redo, bool kept,
                       const RunWatch& watch = {});

// The same for a change of many runs, the journal's last records as
// last_records_runs gives them: their bytes kept at the end of redo, run
// after run (unless kept), then their old values written back, the newest
// run first.
PutBack put_runs_back(Document& document, const std::vector<JournalRun>& runs, SpillFile& redo, bool kept);

// The journal's life, for the file it belongs to.

// create_journal and reset_journal of journal.h, naming this file.
JournalResult create_journal(Document& document, MovedJournal& moved);
// The same, for a caller that has nobody to tell of a moved journal.
JournalResult create_journal(Document& document);
JournalResult reset_journal(Document& document, MovedJournal& moved);
// Checks that pemrod.dat still names the open journal and holds exactly
// the records this run wrote to it; if not, puts it back whole from them
// (mend_journal). Nothing to do without a journal.
JournalMend make_journal_whole(Document& document);

// What became of playing the journal back.
struct DiscardResult {
    int32_t restored = 0;         // records written back
    int32_t failed = 0;           // records whose write failed
    int64_t lowest_failed = -1;   // the lowest offset among them
    int32_t outside = 0;          // records naming an offset past the file's end, not applied
    int64_t lowest_outside = -1;  // the lowest offset among them
    bool partial_tail = false;    // the journal ends in a piece of a record, not applied
    bool unreadable = false;      // the journal could not be read (wholly or from some record on)
    bool unconfirmed = false;     // the disk did not confirm the restored bytes
    int error_number = 0;         // errno of the last failure
    bool clean() const { return failed == 0 && outside == 0 && !partial_tail && !unreadable && !unconfirmed; }
};

// Told how far a playback has got, in records, every block of them.
struct PlaybackWatch {
    void (*progress)(void* context, int64_t done, int64_t total);
    void* context;
};

// Writes each record's previous value back into the file, newest record
// first, so every byte ends as it was before its first change. Uses only
// whole records and never writes outside the file. Neighbouring records go
// back in one write.
DiscardResult discard_changes(Document& document, const PlaybackWatch* watch = nullptr);
// The same from journal.copy, for a journal that could not be made whole.
DiscardResult discard_from_copy(Document& document, const PlaybackWatch* watch = nullptr);
