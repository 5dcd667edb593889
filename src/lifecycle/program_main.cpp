// program_main: from the command line to the key loop, and every way out.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compare/compare.h"
#include "console/console.h"
#include "files/printable_name.h"
#include "journal/journal.h"
#include "lifecycle/command_line.h"
#include "lifecycle/key_table.h"
#include "lifecycle/select_file.h"
#include "lifecycle/start_up.h"
#include "lifecycle/undo_command.h"
#include "screen/busy_sign.h"
#include "screen/journal_windows.h"
#include "screen/page_geometry.h"
#include "terminal/terminal.h"
#include "viewer/key_loop.h"
#include "viewer/run_progress.h"

namespace {

// The end handler is called from inside the terminal's wait for a key, with
// no argument of ours: this pointer is the only way that path can reach the
// run's session.
Session* running_session = nullptr;

// Files opened later must not land on descriptor 0, 1 or 2, where a stray
// message would be written into them.
void fill_closed_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int null_fd = open("/dev/null", O_RDWR);
        if (null_fd >= 0 && null_fd != fd) {
            dup2(null_fd, fd);
            close(null_fd);
        }
    }
}

const char* end_reason(EndCause cause) {
    switch (cause) {
        case EndCause::terminal_lost: return "the terminal went away";
        case EndCause::left_too_small: return "left while the terminal was too small";
        default: return "ended by a signal";
    }
}

// Ended without the user's say, or with ESC where no question can be put:
// pending changes, or a playback that failed, keep their journal, on disk,
// so the old bytes can still be put back. A lost terminal ends with status
// 0; otherwise this returns, and the program ends with the status the
// terminal layer gives (128 + a signal's number, or 0).
void end_from_outside(EndCause cause) {
    // The screen is the terminal's again from here on.
    sign_slow_syncs_on_title_line(nullptr);
    Document& document = running_session->document;
    Journal& journal = document.journal;
    journal.watch = nullptr;
    bool changes_pending = (running_session->view.no_changes == 0 || journal.keep) && journal.stream >= 0;
    JournalMend mend;
    int unsynced = 0;  // errno of a sync the disk refused
    if (changes_pending) {
        mend = make_journal_whole(document);
        if (mend.whole && !sync_journal(journal)) unsynced = errno;
    } else {
        delete_journal(journal);
        // With nothing pending, ESC at the size notice is a quit: it leaves
        // the cleared screen a quit leaves.
        if (cause == EndCause::left_too_small) {
            set_attr(colour::plain);
            clear_screen();
        }
    }
    terminal_close();
    if (!changes_pending) {
        if (cause == EndCause::terminal_lost) exit(0);
        return;
    }
    signal(SIGPIPE, SIG_IGN);  // a closed stderr must not change the status
    const char* why = end_reason(cause);
    std::string file = printable_name(document.accepted_path);
    if (mend.whole) {
        std::string unconfirmed =
            unsynced != 0 ? std::string(", but the disk did not confirm them (") + strerror(unsynced) + ")"
                          : "";
        fprintf(stderr,
                "Pemrod: %s; the changes stay in %s and their old bytes are in %s%s. To undo them: %s\n", why,
                file.c_str(), journal_name_of(journal), unconfirmed.c_str(),
                undo_command_line(document.accepted_path, journal_name_of(journal)).c_str());
    } else {
        fprintf(
            stderr,
            "Pemrod: %s; the changes stay in %s, and %s, changed from outside, could not be put back (%s).\n",
            why, file.c_str(), journal_name_of(journal), strerror(mend.error_number));
    }
    if (cause == EndCause::terminal_lost) exit(0);
}

// An earlier run's journal that cannot be kept under a higher number stays
// pemrod.dat, and this run, which would need that name, does not start.
void tell_unnumbered_journal(const Journal& journal, const MovedJournal& stayed) {
    std::string file = stayed.file.known ? path_from_here(stayed.file.path) : "FILE";
    std::string on_file = stayed.file.known ? " on " + printable_name(stayed.file.path) : "";
    fprintf(stderr,
            "Pemrod: %s holds %lld change%s left by an earlier run%s, and no kept journal can be numbered "
            "above the highest here; it stays as it is. To undo them: %s\n",
            journal_name_of(journal), static_cast<long long>(stayed.records), stayed.records == 1 ? "" : "s",
            on_file.c_str(), undo_command_line(file, journal_name_of(journal)).c_str());
}

// A failure is told on stderr, so a script sees it apart from the screen's output.
int leave_with_cleared_screen(const char* message, int status) {
    set_attr(colour::plain);
    clear_screen();
    terminal_close();
    fputs(message, stderr);
    return status;
}

// Help, version and usage errors never reach the terminal; a failed write
// (a full disk, a closed stdout) must not pass for success, and a script
// that sees the status needs the reason. A usage error keeps its status:
// the command line is still what was wrong.
int print_and_leave(FILE* stream, const std::string& text, int status) {
    errno = 0;
    fputs(text.c_str(), stream);
    if (fflush(stream) == 0 && !ferror(stream)) return status;
    if (stream != stdout) return status;
    fprintf(stderr, "pemrod: cannot write to standard output (%s)\n", strerror(errno));
    return 1;
}

// The window only says "File is too large"; once the screen is gone, the
// file's size and the option that opens it (where one does) stay in view.
int tell_refused_size(const Document& document, const CommandLine& line, int status) {
    if (document.refused_size < 0) return status;
    long long size = document.refused_size;
    if (!line.large && size <= large_size_limit)
        fprintf(stderr, "pemrod: the file has %lld bytes, over the %lld allowed; --large allows 1 TiB\n",
                size, static_cast<long long>(default_size_limit));
    else
        fprintf(stderr, "pemrod: the file has %lld bytes, over the %lld that --large allows\n", size,
                static_cast<long long>(large_size_limit));
    return status;
}

// The file to compare with is opened before the terminal is taken, so that
// a name that cannot be used is told as plainly as a missing terminal.
bool open_compared_file(const CommandLine& line, Document& other) {
    if (line.compare.empty()) return true;
    int error_number = 0;
    const char* refusal = open_other_file(line.compare, other, error_number);
    if (!refusal) return true;
    const char* why = error_number != 0 ? strerror(error_number) : "not a regular file";
    fprintf(stderr, "pemrod: cannot compare with %s: %s\n", printable_name(line.compare).c_str(), why);
    return false;
}

// The usual status for a command line that cannot be used.
constexpr int usage_status = 2;

}  // namespace

int program_main(int argc, char** argv) {
    // Names written on stderr and stdout are made safe for the user's
    // terminal, which the locale describes.
    setlocale(LC_CTYPE, "");
    CommandLine line;
    switch (parse_command_line(argc, argv, line)) {
        case CommandLineResult::help: return print_and_leave(stdout, help_text(), 0);
        case CommandLineResult::version: return print_and_leave(stdout, version_text(), 0);
        case CommandLineResult::usage_error:
            return print_and_leave(stderr, usage_error_text(line), usage_status);
        case CommandLineResult::undo:
            fill_closed_standard_streams();
            // A closed output must not end it between two writes of the file.
            signal(SIGPIPE, SIG_IGN);
            signal(SIGXFSZ, SIG_IGN);
            return undo_command(line.operands[0], line.operands.size() == 2 ? line.operands[1] : "",
                                line.force);
        case CommandLineResult::run: break;
    }
    fill_closed_standard_streams();
    Document other;
    if (!open_compared_file(line, other)) return 1;
    // A file-size limit then shows as a failed write, not a killed program;
    // once the terminal is taken, SIGXFSZ from outside ends it as others do.
    signal(SIGXFSZ, SIG_IGN);
    std::string error;
    if (!terminal_open(error)) {
        // It may quote TERM, which is anybody's to set.
        fprintf(stderr, "%s\n", printable_name(error).c_str());
        return 1;
    }
    set_page_options({.classic = line.classic, .row_bytes = line.row_bytes});
    Session session;
    running_session = &session;
    set_end_handler(end_from_outside);

    std::string typed_name = line.operands.size() == 1 ? line.operands[0] : "";
    Document& document = session.document;
    document.read_only = line.read_only;
    if (!select_file(typed_name, size_limit(line), document))
        return tell_refused_size(document, line,
                                 leave_with_cleared_screen("", document.left_too_large ? 1 : 0));
    document.display_name = base_name(document.accepted_path);
    MovedJournal moved;
    // Nothing to undo when nothing is written, so viewing needs no journal,
    // and one left by an earlier run stays where it is.
    JournalResult journal = document.read_only ? JournalResult::ok : create_journal(document, moved);
    if (journal != JournalResult::ok) close_document(document);
    if (journal == JournalResult::cannot_create)
        return tell_refused_size(
            document, line,
            leave_with_cleared_screen(
                "Sorry, can't create log file. Disk may be write protected. Check it out\n\n", 1));
    if (journal == JournalResult::no_number) {
        terminal_close();
        tell_unnumbered_journal(document.journal, moved);
        return 1;
    }
    if (journal == JournalResult::in_use) {
        terminal_close();
        fprintf(stderr, "Pemrod is already running in this directory (%s is in use).\n",
                journal_name_of(document.journal));
        return tell_refused_size(document, line, 1);
    }
    if (!line.compare.empty()) begin_comparison(session, other);
    show_first_screen(session);
    tell_moved_journal(moved);
    sign_slow_syncs_on_title_line(&session);
    show_journal_passes(document.journal);
    run_key_loop(session, key_table());
    sign_slow_syncs_on_title_line(nullptr);
    terminal_close();
    return tell_refused_size(document, line, 0);
}
