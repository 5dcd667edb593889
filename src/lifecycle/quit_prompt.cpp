// quit_prompt: the last question before the program ends.
#include "lifecycle/quit_prompt.h"

#include "console/console.h"
#include "console/keys.h"
#include "screen/journal_windows.h"
#include "screen/question_window.h"

namespace {
constexpr Question quit_question{
    .window = {22, 10, 59, 16, "Quit?", colour::alert},
    .text = "Do you really want to quit (y/n) ?",
};
}

Next quit_prompt(Session& session) {
    uint8_t answer = ask_yes_no(quit_question);
    // Whatever else ask_yes_no returns counts as yes and goes on to quit.
    if (answer == control_char::escape || answer == 'n' || answer == 'N') {
        quit_question.window.close();
        return Next::stay;
    }
    Document& document = session.document;
    // A journal marked keep is made whole and closed, so its records outlive the run; otherwise it
    // is deleted.
    if (document.journal.keep) {
        // What is left behind must hold every record, whatever was done to it.
        JournalMend mend = make_journal_whole(document);
        // The question window goes first, so that the report of the mend does not share the screen
        // with it.
        if (mend.found != JournalFound::intact) {
            quit_question.window.close();
            tell_journal_mend(mend, document.journal.kind);
        }
        close_journal(document.journal);
    } else {
        delete_journal(document.journal);
    }
    // The document closes after the journal, since make_journal_whole still needs it.
    close_document(document);
    close_document(session.compared.document);
    set_attr(colour::plain);
    clear_screen();
    return Next::quit;
}
