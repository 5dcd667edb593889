// save_prompt: asks whether the changes stay; keeping empties the journal,
// discarding plays it back into the file first.
#include <cstdio>
#include <cstring>

#include "journal/journal.h"
#include "lifecycle/quit_prompt.h"
#include "screen/console.h"
#include "screen/error_window.h"
#include "screen/question_window.h"
#include "screen/window.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"

namespace {

constexpr Question save_question{
    .window = {4, 10, 77, 16, "Save changes", 4, 14},
    .escape_col = 68,
    .text_col = 6,
    .text_row = 12,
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
    snprintf(text[count++], width, "pemrod.dat is kept: copy it before starting Pemrod here again.");
    const char* lines[4] = {text[0], text[1], text[2], text[3]};
    show_error_lines(lines, count);
}

void discard(Session& session) {
    DiscardResult result = discard_changes(session.files);
    close_save_window();
    if (result.clean())
        start_new_journal(session);
    else
        session.files.keep_journal = true;
    show_page_from_file(session);
    if (!result.clean()) tell_discard_trouble(result);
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
