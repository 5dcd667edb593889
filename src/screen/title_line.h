// What the title line says beside the name, decided in one place and one
// order: on its left a busy sign while one is set, else a notice of the
// selection or of the bytes copied; on its right the mode, Typing or
// Read-only; at its end, while comparing, how many bytes of the page
// differ.
#pragma once

#include "session/session.h"

inline constexpr const char* typing_mark = " Typing ";
inline constexpr const char* read_only_mark = " Read-only ";

// The mode mark for a run in typing mode or viewing only; nullptr for none.
inline const char* title_mode(bool typing, bool read_only) {
    if (typing) return typing_mark;
    return read_only ? read_only_mark : nullptr;
}
// Draws the mode mark alone, over none: the file window's screen has no
// note.
void show_first_title_mode(bool read_only);
// Brings the title line up to what the session says, drawing only the
// places whose text changed since `shown`, which it then updates.
void show_title_line(const Session& session, Painted& shown);
// True when the title line says nothing beside the mode and the mode is
// as shown: it runs at every key, so it is asked before anything is drawn.
inline bool title_line_unchanged(const Session& session, const Painted& shown) {
    const ViewState& view = session.view;
    return !view.busy && view.notice == Notice::none && !shown.left_text &&
           shown.mode == title_mode(view.typing, session.view.document->read_only) && !view.comparison.page &&
           shown.differing < 0;
}
