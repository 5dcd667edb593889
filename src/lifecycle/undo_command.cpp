// undo_command: pemrod --undo FILE [JOURNAL] plays a kept journal back onto
// FILE with no screen, and says in one line what it did.
#include "lifecycle/undo_command.h"

#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "document/document.h"
#include "files/printable_name.h"

namespace {

// The names as the messages show them.
struct UndoNames {
    std::string file;
    std::string journal;
};

int refuse(const std::string& reason) {
    fprintf(stderr, "pemrod: %s\n", reason.c_str());
    return 1;
}

std::string with_reason(const std::string& text, int error_number) {
    return text + " (" + strerror(error_number) + ")";
}

// The file, open for writing and locked like the target of a run; its
// size says which records its journal holds. Empty when it opened.
std::string open_file(const std::string& name, const UndoNames& names, Document& document) {
    int error_number;
    switch (open_undo_target(name, document, error_number)) {
        case UndoTargetCheck::opened: break;
        case UndoTargetCheck::cannot_open:
            return with_reason("cannot open " + names.file + " for writing", error_number);
        case UndoTargetCheck::not_regular: return names.file + " is not a regular file";
        case UndoTargetCheck::in_use:
            return names.file + " is in use by another program; quit the Pemrod that has it open first";
    }
    return "";
}

std::string kept_journal_problem(const KeptJournal& kept, const UndoNames& names) {
    switch (kept.check) {
        case KeptJournalCheck::cannot_open:
            return with_reason("cannot open " + names.journal, kept.error_number);
        case KeptJournalCheck::symbolic_link:
            return names.journal + " is a symbolic link; name the journal itself";
        case KeptJournalCheck::not_regular: return names.journal + " is not a regular file";
        // Either may have been planted for a plain --undo to play into the file.
        case KeptJournalCheck::another_user: return names.journal + " belongs to another user";
        case KeptJournalCheck::more_names: return names.journal + " has a second name (a hard link)";
        case KeptJournalCheck::is_the_file: return names.journal + " is the file itself";
        case KeptJournalCheck::in_use:
            return names.journal + " is the journal of a Pemrod still running; answer it there";
        case KeptJournalCheck::moved: return names.journal + " was deleted or moved while it was opened";
        case KeptJournalCheck::ok: break;
    }
    return "";
}

std::string counted(long long count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// What kept the playback from being whole; empty when it was.
std::string playback_problem(const DiscardResult& result, const UndoNames& names) {
    std::string text;
    auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "; ") + part; };
    char offset[32];
    if (result.failed > 0) {
        snprintf(offset, sizeof offset, "0x%lx", static_cast<unsigned long>(result.lowest_failed));
        add(with_reason(counted(result.failed, "byte", "bytes") +
                            " could not be written (the lowest at offset " + offset + ")",
                        result.error_number));
    }
    if (result.outside > 0) {
        snprintf(offset, sizeof offset, "0x%llx", static_cast<unsigned long long>(result.lowest_outside));
        add(counted(result.outside, "record names an offset", "records name offsets") +
            " at or past the end of " + names.file + " (the lowest " + offset + "): skipped");
    }
    if (result.unreadable)
        add(with_reason(names.journal + " could not be read to its end", result.error_number));
    if (result.unconfirmed)
        add(with_reason("the disk did not confirm the bytes put back", result.error_number));
    return text;
}

// Whether the journal may go into the file: one made for another file
// would write that file's old bytes into this one, and is refused unless
// forced; one that does not say is played, with a warning.
bool journal_belongs(int journal, const JournalIdentity& target, const std::string& file,
                     const std::string& journal_path, const UndoNames& names, bool force) {
    std::string garbled;
    JournalIdentity kept = kept_identity(journal, garbled);
    // One that names its file in a form that cannot be read may name
    // another file, so it is refused as one would be.
    if (!garbled.empty() && !force) {
        refuse(names.journal + " names the file it was made for in a form that cannot be read (" + garbled +
               "); nothing was written. To put it into " + names.file +
               " all the same: " + undo_command_line(file, journal_path, true));
        return false;
    }
    if (!kept.known && garbled.empty()) {
        fprintf(stderr, "pemrod: %s does not say which file it was made for; it goes into %s as asked.\n",
                names.journal.c_str(), names.file.c_str());
        return true;
    }
    if (force || same_target(kept, target)) return true;
    refuse(names.journal + " was made for " +
           (kept.path.empty() ? "another file" : printable_name(kept.path)) + ", not for " + names.file +
           "; nothing was written. To put it into " + names.file +
           " all the same: " + undo_command_line(file, journal_path, true));
    return false;
}

// On a terminal, a playback that runs long says how far it has got on
// standard error, after about a fifth of a second, on one line it clears
// again; redirected, standard error gets only the outcome.
struct UndoProgress {
    int64_t next_show_ms;
    bool shown = false;
};

int64_t monotonic_ms() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

constexpr const char* progress_blank = "                                        ";

void show_undo_progress(void* context, int64_t done, int64_t total) {
    UndoProgress& progress = *static_cast<UndoProgress*>(context);
    int64_t now = monotonic_ms();
    if (now < progress.next_show_ms || total <= 0) return;
    progress.next_show_ms = now + 250;
    progress.shown = true;
    fprintf(stderr, "\rpemrod: putting the old bytes back: %3d%%", static_cast<int>(done * 100 / total));
    fflush(stderr);
}

void clear_undo_progress(const UndoProgress& progress) {
    if (progress.shown) fprintf(stderr, "\r%s\r", progress_blank);
}

}  // namespace

int undo_command(const std::string& file, const std::string& journal_given, bool force) {
    Document document;
    UndoNames names{printable_name(file), printable_name(journal_given)};
    std::string reason = open_file(file, names, document);
    // The target's size names the journal looked for when none is given.
    std::string journal = journal_given.empty() ? journal_name_of(document.journal) : journal_given;
    names.journal = printable_name(journal);
    if (!reason.empty()) return refuse(reason + "; " + names.journal + " is untouched.");
    JournalIdentity target = identity_of(document);
    KeptJournal kept = open_kept_journal(journal, target);
    if (kept.check != KeptJournalCheck::ok) {
        close_document(document);
        return refuse(kept_journal_problem(kept, names) + "; nothing was written.");
    }
    if (!journal_belongs(kept.fd, target, file, journal, names, force)) {
        close(kept.fd);
        close_document(document);
        return 1;
    }
    document.journal.stream = kept.fd;
    UndoProgress progress{monotonic_ms() + 200};
    PlaybackWatch watch{show_undo_progress, &progress};
    DiscardResult result = discard_changes(document, isatty(STDERR_FILENO) ? &watch : nullptr);
    clear_undo_progress(progress);
    std::string put_back =
        counted(result.restored, "byte", "bytes") + " put back into " + names.file + " from " + names.journal;
    std::string problem = playback_problem(result, names);
    // A piece of a record at the end is an append a crash cut short: its
    // byte was never changed, as each record is on disk before its byte is.
    std::string piece = result.partial_tail ? " (a piece of a record at its end left out)" : "";
    int status = 0;
    if (!problem.empty()) {
        status = refuse(put_back + piece + ", but " + problem + "; " + names.journal + " is kept.");
    } else if (!delete_kept_journal(journal, kept.fd)) {
        status = refuse(with_reason(put_back + piece + ", but it could not be deleted", errno) + ".");
    } else {
        std::string done = put_back + piece + "; " + names.journal + " deleted";
        printf("pemrod: %s.\n", done.c_str());
        // The journal is gone, so the user must learn from stderr what the
        // status of 1 does not say: that every byte went back.
        if (fflush(stdout) != 0) {
            int error_number = errno;
            status =
                refuse(with_reason(done + ", but standard output could not be written", error_number) + ".");
        }
    }
    close(document.journal.stream);
    close_document(document);
    return status;
}
