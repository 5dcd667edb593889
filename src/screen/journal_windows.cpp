// The journal's windows: why there is none, where an earlier run's went,
// what became of one changed from outside, and what a playback could not do.
#include "screen/journal_windows.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/cp437.h"
#include "files/printable_name.h"
#include "screen/error_window.h"
#include "screen/informing_window.h"

namespace {

// Words what the journal code reports as up to four lines, and shows them in an informing or an
// error window that waits for Enter. Texts with %s get the journal's name through journal_text.
// Lines that carry a path or a command are measured first, and what is too long loses its front or
// gives way to a placeholder word. The functions that may have nothing to tell return before a
// window opens.
const char* what_was_found(JournalFound found) {
    switch (found) {
        case JournalFound::deleted: return "%s has been deleted from outside.";
        case JournalFound::replaced: return "%s has been replaced from outside.";
        case JournalFound::altered:
        case JournalFound::intact: break;
    }
    return "%s has been cut short or changed from outside.";
}

struct MovedLayout {
    Window window{5, 9, 76, 16, "Earlier changes kept", colour::window};
    int first_text_row = 2;
    int text_col = 3;
};
constexpr MovedLayout layout;
// The room from the text's column to one blank before the frame.
constexpr size_t widest_moved_line = layout.window.width() - 1 - layout.text_col;

// A UTF-8 name shows a glyph a character, as in the header.
std::string on_screen(const std::string& text) {
    // One byte a character, so that size() counts screen cells, which fits and last_part rely on.
    return utf8_to_cp437(text, '?');
}

// The end of text, led by "..." where all of it would not fit in width.
std::string last_part(const std::string& text, size_t width) {
    // The end is kept because it tells names apart: "longfilename.bin" in a width of 10 gives
    // "...ame.bin". width must be at least 3, as the subtraction is unsigned.
    return text.size() <= width ? text : "..." + text.substr(text.size() - (width - 3));
}

bool fits(const std::string& line) {
    return line.size() <= widest_moved_line;
}

// The command that undoes a moved journal, and the file it belongs to;
// FILE and JOURNAL stand for names too long to show whole.
void name_the_file(const MovedJournal& moved, std::string& command_line, std::string& file_line) {
    // Three forms are tried, from the most exact to the shortest: the whole command, then FILE for
    // the path, then JOURNAL for the journal's name as well. The second line explains whatever
    // word was put in.
    const std::string to_undo = "To undo them:  ";
    std::string path = moved.file.known ? on_screen(printable_name(moved.file.path)) : "";
    std::string command = to_undo + on_screen(undo_command_line(path_from_here(moved.file.path), moved.name));
    // Without a known file the command built above has no path worth showing, so it is passed over
    // even when it fits.
    if (moved.file.known && fits(command)) {
        command_line = command;
        // 16 is "They belong to " with its 15 characters, and the full stop.
        file_line = "They belong to " + last_part(path, widest_moved_line - 16) + ".";
        return;
    }
    command_line = to_undo + undo_command_line("FILE", moved.name);
    std::string journal = fits(command_line) ? "" : "JOURNAL the name above, ";
    // "the name above" points at the line tell_moved_journal puts just before these two. Its 24
    // characters and the 10 of "with FILE " come off the room for the path.
    if (!journal.empty()) command_line = to_undo + "pemrod --undo FILE JOURNAL";
    file_line = "with " + journal +
                (moved.file.known ? "FILE " + last_part(path, widest_moved_line - 10 - journal.size())
                                  : "FILE the file that run changed.");
}

}  // namespace

// text is used as a format, so it may hold one %s and no other conversion, and a plain percent
// sign must be doubled. What passes 159 characters is cut.
std::string journal_text(const char* text, JournalKind journal) {
    char said[160];
    snprintf(said, sizeof said, text, journal_name_of(journal));
    return said;
}

void show_journal_error(JournalKind journal, const char* first, const char* reason, const char* last) {
    // Both strings are held here because show_error gets only pointers into them and returns after
    // Enter.
    std::string first_said = journal_text(first, journal);
    std::string last_said = last ? journal_text(last, journal) : "";
    show_error(first_said.c_str(), reason, last ? last_said.c_str() : nullptr);
}

// Call it only after a failure: whatever is neither in_use nor no_number is told as a journal that
// cannot be created.
void tell_no_journal(JournalResult result, JournalKind journal) {
    show_journal_error(journal,
                       result == JournalResult::in_use      ? "%s is in use by another program."
                       : result == JournalResult::no_number ? "%s holds changes no higher number can keep."
                                                            : "%s cannot be created in this directory.",
                       "Without it no change could be undone, so editing is off.",
                       "Edits are taken again once %s can be created here.");
}

void tell_moved_journal(const MovedJournal& moved) {
    // An empty name means that no journal was moved aside.
    if (moved.name.empty()) return;
    std::string lines[4];
    char first[80];
    std::string journal = journal_name_of(moved.kind);
    snprintf(first, sizeof first, "%s held %lld change%s left by an earlier run of Pemrod.", journal.c_str(),
             static_cast<long long>(moved.records), moved.records == 1 ? "" : "s");
    lines[0] = first;
    lines[1] = "They are kept as " + moved.name + "; this run has a new " + journal + ".";
    // The new journal's name is given up first, then the front of the old one's; 18 is "They are
    // kept as " and the full stop.
    if (!fits(lines[1])) lines[1] = "They are kept as " + last_part(moved.name, widest_moved_line - 18) + ".";
    name_the_file(moved, lines[2], lines[3]);
    open_informing_window(layout.window);
    for (int i = 0; i < 4; ++i)
        layout.window.put(layout.text_col, layout.first_text_row + i, lines[i].c_str());
    close_on_enter(layout.window);
    // unsynced is an error number, 0 when the disk confirmed the name. The second window opens
    // only after the first has closed.
    if (moved.unsynced == 0) return;
    std::string unconfirmed = "The disk did not confirm " + moved.name + " as its new name.";
    std::string reason = std::string("(") + strerror(moved.unsynced) + ")";
    show_error(unconfirmed.c_str(), reason.c_str(), "A power cut now could bring back the old name.");
}

void tell_journal_mend(const JournalMend& mend, JournalKind journal, const char* last_line) {
    if (mend.found == JournalFound::intact) return;
    char how[80], moved[80];
    // error_number counts only when the journal is not whole. EWOULDBLOCK has its own sentence, as
    // the system's text for it would not tell the user that another program holds the name.
    if (mend.whole)
        snprintf(how, sizeof how, "It has been put back whole from memory: %lld change%s.",
                 static_cast<long long>(mend.records), mend.records == 1 ? "" : "s");
    else if (mend.error_number == EWOULDBLOCK)
        snprintf(how, sizeof how, "It cannot be put back: another Pemrod now has that name.");
    else
        snprintf(how, sizeof how, "It could not be put back (%s).", strerror(mend.error_number));
    snprintf(moved, sizeof moved, "The file found in its place is now %s.", mend.moved_name.c_str());
    std::string found = journal_text(what_was_found(mend.found), journal);
    // A null line takes no row, so last_line moves up when no file was moved.
    show_error(found.c_str(), how, mend.moved_name.empty() ? nullptr : moved, last_line);
}

void tell_discard_trouble(const DiscardResult& result, JournalKind journal) {
    char text[4][80] = {};
    int count = 0;
    const size_t width = sizeof text[0];
    // Two problems at most, so that the reason and the last line always fit.
    if (result.failed > 0)
        snprintf(text[count++], width, "%ld byte%s could not be put back; the lowest is at offset %ld.",
                 static_cast<long>(result.failed), result.failed == 1 ? "" : "s",
                 static_cast<long>(result.lowest_failed));
    // The order of these tests is the order of importance: with failed bytes, an unreadable
    // journal and an unconfirmed disk, the third is left out.
    if (result.unreadable && count < 2)
        snprintf(text[count++], width, "%s could not be read to its end.", journal_name_of(journal));
    if (result.unconfirmed && count < 2)
        snprintf(text[count++], width, "The disk did not confirm the restored bytes.");
    if (result.outside > 0 && count < 2)
        snprintf(text[count++], width, "%ld record%s past the end of the file: not applied.",
                 static_cast<long>(result.outside), result.outside == 1 ? " names a byte" : "s name bytes");
    if (result.partial_tail && count < 2)
        snprintf(text[count++], width, "%s ends in a piece of a record: not applied.",
                 journal_name_of(journal));
    // Records outside the file and a partial tail are not system errors, so alone they bring no
    // reason: one of them gives two lines in all, while failed bytes give three.
    if (result.failed > 0 || result.unreadable || result.unconfirmed)
        snprintf(text[count++], width, "(%s)", strerror(result.error_number));
    snprintf(text[count++], width, "%s is kept, also on quitting: see pemrod --undo.",
             journal_name_of(journal));
    const char* lines[4] = {text[0], text[1], text[2], text[3]};
    show_error_lines(lines, count);
}

void tell_file_replaced(const Document& document) {
    const char* journal = journal_name_of(document.journal);
    // A UTF-8 name shows a glyph a character, as in the header.
    std::string command = utf8_to_cp437(undo_command_line(document.accepted_path, journal), '?');
    // Cut short it could not be typed; the name is in the header and the window before.
    if (command.size() > 68) command = undo_command_line("FILE", journal);
    std::string kept =
        journal_text("Nothing was written; %s is kept, with the old bytes.", document.journal.kind);
    // All four rows are taken here, so another line would need one of these to go.
    show_error("The file has been replaced or deleted since it was opened.", kept.c_str(),
               "After quitting, this puts them back into a file of that name:", command.c_str());
}
