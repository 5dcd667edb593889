// The commands the key loop runs, one file each; which key runs which is
// said once, in the key table of viewer/key_loop.cpp.
#pragma once

#include "viewer/command.h"

Next quit_command(Session& session);    // lifecycle/quit_command.cpp
Next edit_byte(Session& session);       // viewer/edit_byte.cpp
Next switch_pane(Session& session);     // viewer/switch_pane.cpp
Next search_command(Session& session);  // search/search_command.cpp
Next repeat_search(Session& session);   // search/repeat_search.cpp
Next show_status(Session& session);     // tools/show_status.cpp
Next goto_percent(Session& session);    // tools/goto_percent.cpp
Next goto_offset(Session& session);     // tools/goto_offset.cpp
Next shell_command(Session& session);   // tools/shell_command.cpp
Next stop_command(Session& session);    // tools/stop_command.cpp
Next show_help(Session& session);       // tools/show_help.cpp
Next unbound_key(Session& session);     // viewer/key_loop.cpp
