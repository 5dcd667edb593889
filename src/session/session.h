// Everything that lives from start-up to exit, owned by the program's entry
// point and passed to every command.
#pragma once

#include <utility>

#include "document/document.h"
#include "session/compared_file.h"
#include "session/kept_window.h"
#include "session/search_state.h"
#include "session/undo_steps.h"
#include "session/view_state.h"

struct SessionRecords {
    // First, where the key loop finds it at no cost.
    ViewState view;     // shows document
    Document document;  // the file being edited
    SearchSettings settings;
    LastSearch last_search;
    UndoSteps undo;
    CopiedBytes copied;
    ComparedFile compared;  // the file compared with, if any
    KeptWindow kept_window;
};

// The view shows the session's own document, also after the records of
// another session were moved in.
struct Session : SessionRecords {
    Session() { view.document = &document; }
    Session(const Session&) = delete;
    Session& operator=(Session&& other) {
        SessionRecords::operator=(std::move(other));
        view.document = &document;
        if (view.comparison.page) view.comparison.page = &compared.page;
        return *this;
    }
};
