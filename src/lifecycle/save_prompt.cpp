// save_prompt: asks whether the changes stay; keeping empties the journal,
// discarding plays it back into the file first.
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/cp437.h"
#include "journal/journal.h"
#include "lifecycle/printable_name.h"
#include "lifecycle/quit_prompt.h"
#include "screen/error_window.h"
#include "screen/question_window.h"
#include "screen/window.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"

namespace {

constexpr Question save_question{
    .window = {4, 10, 77, 16, "Save changes", colour::alert},
    .text = "Changes have been made to this file. Do you wish to keep changes(y/n)?",
};

void close_save_window() {
    save_question.window.close();
}

void start_new_journal(Session& session) {
    session.view.no_changes = 1;
    MovedJournal moved;
    JournalResult result = reset_journal(session.files, moved);
    tell_moved_journal(moved);
    if (result != JournalResult::ok) tell_no_journal(result);
}

// Says what playback could not do; the journal then stays, and is kept on
// quitting, because its records are the only copy of the old bytes.
void tell_discard_trouble(const DiscardResult& result) {
    char text[4][80] = {};
    int count = 0;
    const size_t width = sizeof text[0];
    // Two problems at most, so that the reason and the last line always fit.
    if (result.failed > 0)
        snprintf(text[count++], width, "%ld byte%s could not be put back; the lowest is at offset %ld.",
                 static_cast<long>(result.failed), result.failed == 1 ? "" : "s",
                 static_cast<long>(result.lowest_failed));
    if (result.unreadable && count < 2)
        snprintf(text[count++], width, "pemrod.dat could not be read to its end.");
    if (result.unconfirmed && count < 2)
        snprintf(text[count++], width, "The disk did not confirm the restored bytes.");
    if (result.outside > 0 && count < 2)
        snprintf(text[count++], width, "%ld record%s past the end of the file: not applied.",
                 static_cast<long>(result.outside), result.outside == 1 ? " names a byte" : "s name bytes");
    if (result.partial_tail && count < 2)
        snprintf(text[count++], width, "pemrod.dat ends in a piece of a record: not applied.");
    if (result.failed > 0 || result.unreadable || result.unconfirmed)
        snprintf(text[count++], width, "(%s)", strerror(result.error_number));
    snprintf(text[count++], width, "pemrod.dat is kept, also on quitting: see pemrod --undo.");
    const char* lines[4] = {text[0], text[1], text[2], text[3]};
    show_error_lines(lines, count);
}

// The file the user sees is not the one open: its old bytes stay in the
// journal, to be put back with --undo into whatever now has that name.
void tell_file_replaced(const OpenFiles& files) {
    // A UTF-8 name shows a glyph a character, as in the header.
    std::string command = utf8_to_cp437(undo_command_line(files.accepted_path, journal_name_of(files)), '?');
    // Cut short it could not be typed; the name is in the header and the window before.
    if (command.size() > 68) command = undo_command_line("FILE", journal_name_of(files));
    show_error("The file has been replaced or deleted since it was opened.",
               "Nothing was written; pemrod.dat is kept, with the old bytes.",
               "After quitting, this puts them back into a file of that name:", command.c_str());
}

void discard(Session& session) {
    OpenFiles& files = session.files;
    // Both are looked at before any byte is written.
    JournalMend mend = make_journal_whole(files);
    bool file_there = target_still_named(files);
    DiscardResult result;
    // Whatever became of pemrod.dat, this run knows every record it wrote.
    if (file_there) result = mend.whole ? discard_changes(files) : discard_from_copy(files);
    close_save_window();
    tell_journal_mend(mend, file_there && !mend.whole && result.clean()
                                ? "The file was put back from memory all the same."
                                : nullptr);
    bool restored = file_there && result.clean();
    if (restored)
        start_new_journal(session);
    else
        files.keep_journal = true;
    show_page_from_file(session);
    if (!file_there)
        tell_file_replaced(files);
    else if (!result.clean())
        tell_discard_trouble(result);
}

}  // namespace

SaveAnswer save_prompt(Session& session) {
    uint8_t answer = ask_yes_no(save_question);
    if (answer == 0x1B) {
        close_save_window();
        return SaveAnswer::escape;
    }
    if (answer != 0x0D) con_print("%c", answer);
    if (answer == 'n' || answer == 'N') {
        discard(session);
        return SaveAnswer::discard;
    }
    close_save_window();
    start_new_journal(session);
    return SaveAnswer::keep;
}
