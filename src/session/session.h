// Everything that lives from start-up to exit, owned by the program's entry
// point and passed to every command.
#pragma once

#include "files/open_files.h"
#include "session/kept_window.h"
#include "session/search_state.h"
#include "session/undo_steps.h"
#include "session/view_state.h"

struct Session {
    ViewState view;
    SearchSettings settings;
    LastSearch last_search;
    OpenFiles files;
    UndoSteps undo;
    CopiedBytes copied;
    KeptWindow kept_window;
};
