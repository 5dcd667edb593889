// journal_pass_progress: the window that tells how far a whole check or a
// mend of a large journal has got, as a long change tells its own.
#include "journal/journal.h"
#include "viewer/run_progress.h"

namespace {

struct PassProgress {
    RunProgress progress;
    bool started = false;
    JournalPass pass = JournalPass::checking;
};

PassProgress pass_progress;

void end_pass(PassProgress& at) {
    if (at.started) end_progress(at.progress);
    at.started = false;
}

void step(void* context, JournalPass pass, int64_t done, int64_t total) {
    PassProgress& at = *static_cast<PassProgress*>(context);
    if (at.started && at.pass != pass) end_pass(at);
    if (!at.started) {
        at.pass = pass;
        at.started = true;
        at.progress = start_progress(
            pass == JournalPass::checking ? "Checking the journal" : "Mending the journal", false);
    }
    progress_goes_on(at.progress, done, total);
}

void over(void* context) {
    end_pass(*static_cast<PassProgress*>(context));
}

const JournalPassWatch pass_watch{step, over, &pass_progress};

}  // namespace

void show_journal_passes(Journal& journal) {
    journal.watch = &pass_watch;
}
