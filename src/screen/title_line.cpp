// show_title_line: the busy sign, else the notice; and the mode.
#include "screen/title_line.h"

#include <cstdio>

#include "console/colours.h"
#include "console/console.h"
#include "screen/cell_look.h"
#include "screen/main_screen.h"
#include "screen/page_geometry.h"

namespace {

// Works out what the title line's left, mode and end places should say, and redraws and records in
// Painted only those that differ from what it holds. Marks are told apart by pointer, not by
// content, so mode_colour needs typing_mark itself.
uint8_t mode_colour(const char* mark) {
    return mark == typing_mark ? colour::typing_mark : colour::read_only_mark;
}

// The left place's text: its kind, and for a notice the bytes it counts.
struct LeftText {
    const char* what = nullptr;
    // -1 marks the busy sign, which counts no bytes; show_left_text branches on it.
    int64_t length = 0;
};

LeftText left_text(const Session& session) {
    const ViewState& view = session.view;
    if (view.busy) return {view.busy, -1};
    if (view.notice == Notice::selected && view.selection.active)
        return {"Selected", selection_length(view.selection, view.cursor_offset)};
    if (view.notice == Notice::copied && session.copied.size() > 0) return {"Copied", session.copied.size()};
    return {};
}

void show_left_text(const LeftText& left) {
    if (!left.what) {
        show_title_note(nullptr);
        return;
    }
    // The busy sign stands out as the mode marks do.
    if (left.length < 0) {
        // The sign is drawn without show_title_note, so an earlier notice is cleared first.
        show_title_note(nullptr);
        set_attr(colour::busy_mark);
        move_to(2, page_geometry().title_row);
        con_print("%s", left.what);
        return;
    }
    // The longest note, "Selected" with a 19-digit count and "bytes", takes 34 characters and the
    // terminator.
    char note[40];
    snprintf(note, sizeof note, "%s %lld %s", left.what, static_cast<long long>(left.length),
             left.length == 1 ? "byte" : "bytes");
    show_title_note(note);
}

// "12 bytes differ" while comparing, nothing otherwise.
void show_differing(int differing) {
    // Ten digits and " bytes differ" make 23 characters, so the terminator just fits.
    char text[24] = "";
    if (differing >= 0)
        snprintf(text, sizeof text, "%d %s", differing, differing == 1 ? "byte differs" : "bytes differ");
    show_title_end(text);
}

}  // namespace

void show_first_title_mode(bool read_only) {
    const char* mark = title_mode(false, read_only);
    show_title_mode(mark, mode_colour(mark), nullptr);
}

void show_title_line(const Session& session, Painted& shown) {
    LeftText left = left_text(session);
    // A growing selection keeps the same "Selected" pointer, so the length is compared too: 5
    // bytes becoming 6 must redraw.
    if (left.what != shown.left_text || left.length != shown.notice_length) {
        show_left_text(left);
        shown.left_text = left.what;
        shown.notice_length = left.length;
    }
    const char* mode = title_mode(session.view.typing, session.view.document->read_only);
    if (mode != shown.mode) {
        // The mark being replaced is passed along, so shown.mode may change only afterwards.
        show_title_mode(mode, mode_colour(mode), shown.mode);
        shown.mode = mode;
    }
    // -1 means no comparison and leaves the place empty, while 0 still shows "0 bytes differ".
    int differing = session.view.comparison.page ? differing_bytes(session.view) : -1;
    if (differing != shown.differing) {
        show_differing(differing);
        shown.differing = differing;
    }
}
