// The viewer's commands, one file each; which key runs which is said once,
// in the key table (lifecycle/key_table.cpp). The other rooms declare their
// own: search/search.h, tools/tools.h, lifecycle/quit_prompt.h.
#pragma once

#include "viewer/command.h"

Next edit_byte(Session& session);       // viewer/edit_byte.cpp
Next switch_pane(Session& session);     // viewer/switch_pane.cpp
Next switch_typing(Session& session);   // viewer/switch_typing.cpp
Next type_key(Session& session);        // viewer/type_key.cpp
Next paste_bytes(Session& session);     // viewer/paste_bytes.cpp
Next undo_step(Session& session);       // viewer/undo_step.cpp
Next redo_step(Session& session);       // viewer/redo_step.cpp
Next unbound_key(Session& session);     // viewer/key_loop.cpp
Next mark_command(Session& session);    // viewer/mark_command.cpp
Next copy_selection(Session& session);  // viewer/copy_selection.cpp
Next paste_copied(Session& session);    // viewer/paste_copied.cpp
Next close_values(Session& session);    // viewer/close_values.cpp
