// tell_journal_mend: the "Error" window for a pemrod.dat that something
// outside deleted, cut, replaced or overwrote, and what became of it.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "screen/error_window.h"
#include "viewer/edit.h"

namespace {

// Turns a JournalMend into the lines of one error window: what was found, how putting it back
// went, where the file found in its place is now, and the caller's last_line. Altered and intact
// share the closing sentence here, but intact never gets this far, as tell_journal_mend returns on
// it first.
const char* what_was_found(JournalFound found) {
    switch (found) {
        case JournalFound::deleted: return "pemrod.dat has been deleted from outside.";
        case JournalFound::replaced: return "pemrod.dat has been replaced from outside.";
        case JournalFound::altered:
        case JournalFound::intact: break;
    }
    return "pemrod.dat has been cut short or changed from outside.";
}

}  // namespace

void tell_journal_mend(const JournalMend& mend, const char* last_line) {
    if (mend.found == JournalFound::intact) return;
    char how[80], moved[80];
    // Success is tested first, so error_number is read just for a mend that failed.
    if (mend.whole)
        snprintf(how, sizeof how, "It has been put back whole from memory: %lld change%s.",
                 static_cast<long long>(mend.records), mend.records == 1 ? "" : "s");
    else if (mend.error_number == EWOULDBLOCK)
        snprintf(how, sizeof how, "It cannot be put back: another Pemrod now has that name.");
    else
        snprintf(how, sizeof how, "It could not be put back (%s).", strerror(mend.error_number));
    // Built even for an empty moved_name, but show_error then gets nullptr in its place; snprintf
    // cuts a long name to fit.
    snprintf(moved, sizeof moved, "The file found in its place is now %s.", mend.moved_name.c_str());
    show_error(what_was_found(mend.found), how, mend.moved_name.empty() ? nullptr : moved, last_line);
}
