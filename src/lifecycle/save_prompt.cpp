// save_prompt: asks whether the changes stay; keeping empties the journal,
// discarding plays it back into the file first.
#include <cstdio>
#include <cstring>

#include "console/backend.h"
#include "console/colours.h"
#include "console/console.h"
#include "console/keys.h"
#include "document/document.h"
#include "lifecycle/quit_prompt.h"
#include "screen/journal_windows.h"
#include "screen/paint_view.h"
#include "screen/question_window.h"
#include "screen/window.h"
#include "viewer/commit_run.h"
#include "viewer/land_on.h"

namespace {

constexpr Question save_question{
    .window = {4, 10, 77, 16, "Save changes", colour::alert},
    .text = "Changes have been made to this file. Do you wish to keep changes(y/n)?",
};

void close_save_window() {
    save_question.window.close();
}

// A playback that runs long says how far it has got in the window, after
// about a fifth of a second and then a few times a second.
constexpr int quiet_ms = 200, show_every_ms = 250;

void show_discard_progress(void* context, int64_t done, int64_t total) {
    int64_t& next_show_ms = *static_cast<int64_t*>(context);
    int64_t now = console_backend()->now_ms();
    if (now < next_show_ms || total <= 0) return;
    next_show_ms = now + show_every_ms;
    char text[48];
    snprintf(text, sizeof text, "Putting the old bytes back: %3d%%", static_cast<int>(done * 100 / total));
    set_attr(colour::alert_text);
    save_question.window.put((save_question.window.width() - static_cast<int>(strlen(text))) / 2, 5, text);
    console_present();
}

void start_new_journal(Session& session) {
    session.view.no_changes = 1;
    forget_steps(session.undo);
    MovedJournal moved;
    JournalResult result = reset_journal(session.document, moved);
    tell_moved_journal(moved);
    if (result != JournalResult::ok) tell_no_journal(result, session.document.journal.kind);
}

void discard(Session& session) {
    Document& document = session.document;
    // Both are looked at before any byte is written.
    JournalMend mend = make_journal_whole(document);
    bool file_there = target_still_named(document);
    DiscardResult result;
    // Whatever became of pemrod.dat, this run knows every record it wrote.
    int64_t next_show_ms = console_backend()->now_ms() + quiet_ms;
    PlaybackWatch watch{show_discard_progress, &next_show_ms};
    if (file_there)
        result = mend.whole ? discard_changes(document, &watch) : discard_from_copy(document, &watch);
    close_save_window();
    tell_journal_mend(mend, document.journal.kind,
                      file_there && !mend.whole && result.clean()
                          ? "The file was put back from memory all the same."
                          : nullptr);
    bool restored = file_there && result.clean();
    if (restored)
        start_new_journal(session);
    else
        document.journal.keep = true;
    // Painted now: the windows that follow stand beside the page put back.
    show_page_from_file(session);
    paint_view(session);
    if (!file_there)
        tell_file_replaced(document);
    else if (!result.clean())
        tell_discard_trouble(result, document.journal.kind);
}

}  // namespace

SaveAnswer save_prompt(Session& session) {
    uint8_t answer = ask_yes_no(save_question);
    if (answer == control_char::escape) {
        close_save_window();
        return SaveAnswer::escape;
    }
    if (answer != control_char::enter) con_print("%c", answer);
    if (answer == 'n' || answer == 'N') {
        discard(session);
        return SaveAnswer::discard;
    }
    close_save_window();
    // The journal that could put the bytes back goes only once they are on disk.
    if (!sync_typed_bytes(session)) return SaveAnswer::escape;
    start_new_journal(session);
    return SaveAnswer::keep;
}
