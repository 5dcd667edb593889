// Everything that lives from start-up to exit, owned by the program's entry
// point and passed to every command.
#pragma once

#include <cstdint>
#include <string>

#include "search/search_state.h"
#include "viewer/view_state.h"

struct OpenFiles {
    int target_stream = -1;   // descriptor of the target file, read and write
    int journal_stream = -1;  // descriptor of pemrod.dat; -1 while none is open
    int32_t file_size = 0;    // 1 to 51,200, fixed for the run
    // Set when the journal could not be played back in full: its records are
    // then the only copy of the old bytes, and quitting must not delete it.
    bool keep_journal = false;
    std::string accepted_path;
    std::string display_name;
};

struct Session {
    ViewState view;
    SearchSettings settings;
    LastSearch last_search;
    OpenFiles files;
};
