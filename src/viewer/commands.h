// The commands bound to keys in the key loop, one file each.
#pragma once

#include "viewer/command.h"

Next quit_command(Session& session);    // ESC     lifecycle/quit_command.cpp
Next edit_byte(Session& session);       // Enter   viewer/edit_byte.cpp
Next switch_pane(Session& session);     // F1      viewer/switch_pane.cpp
Next search_command(Session& session);  // F2      search/search_command.cpp
Next repeat_search(Session& session);   // F3      search/repeat_search.cpp
Next show_status(Session& session);     // F4      tools/show_status.cpp
Next goto_percent(Session& session);    // F5      tools/goto_percent.cpp
Next shell_command(Session& session);   // F6      tools/shell_command.cpp
Next show_help(Session& session);       // F7      tools/show_help.cpp
Next unbound_key(Session& session);     // others  viewer/key_loop.cpp
