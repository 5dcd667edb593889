// The commands the key loop runs, one file each; which key runs which is
// said once, in the key table of viewer/key_loop.cpp.
#pragma once

#include "viewer/command.h"

Next quit_command(Session& session);             // lifecycle/quit_command.cpp
Next edit_byte(Session& session);                // viewer/edit_byte.cpp
Next switch_pane(Session& session);              // viewer/switch_pane.cpp
Next search_command(Session& session);           // search/search_command.cpp
Next repeat_search(Session& session);            // search/repeat_search.cpp
Next show_status(Session& session);              // tools/show_status.cpp
Next goto_percent(Session& session);             // tools/goto_percent.cpp
Next goto_offset(Session& session);              // tools/goto_offset.cpp
Next shell_command(Session& session);            // tools/shell_command.cpp
Next stop_command(Session& session);             // tools/stop_command.cpp
Next show_help(Session& session);                // tools/show_help.cpp
Next switch_typing(Session& session);            // viewer/switch_typing.cpp
Next type_key(Session& session);                 // viewer/type_key.cpp
Next paste_bytes(Session& session);              // viewer/paste_bytes.cpp
Next undo_step(Session& session);                // viewer/undo_step.cpp
Next redo_step(Session& session);                // viewer/redo_step.cpp
Next unbound_key(Session& session);              // viewer/key_loop.cpp
Next mark_command(Session& session);             // viewer/mark_command.cpp
Next escape_command(Session& session);           // viewer/mark_command.cpp
Next copy_selection(Session& session);           // viewer/copy_selection.cpp
Next paste_copied(Session& session);             // viewer/paste_copied.cpp
Next show_values(Session& session);              // tools/show_values.cpp
Next close_values(Session& session);             // viewer/close_values.cpp
Next fill_selection(Session& session);           // tools/fill_selection.cpp
Next compare_command(Session& session);          // compare/compare_command.cpp
Next next_difference_key(Session& session);      // compare/difference_keys.cpp
Next previous_difference_key(Session& session);  // compare/difference_keys.cpp

// The keys that type_key takes while typing mode is on: ESC, Backspace and
// every key with a character from the blank up.
bool typed_in_typing_mode(uint16_t code);
