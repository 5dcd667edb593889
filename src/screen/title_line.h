// What the title line says beside the name, decided in one place and one
// order: on its left a busy sign while one is set, else a notice of the
// selection or of the bytes copied; on its right the mode, Typing or
// Read-only.
#pragma once

#include "session/session.h"

// The mode mark for a run in typing mode or viewing only; nullptr for none.
const char* title_mode(bool typing, bool read_only);
// Draws the mode mark alone, over none: the file window's screen has no
// note.
void show_first_title_mode(bool read_only);
// Brings the title line up to what the session says, drawing only the
// places whose text changed since `shown`, which it then updates.
void show_title_line(const Session& session, Painted& shown);
