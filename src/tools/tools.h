// The tools' commands, one file each; the key table binds them.
#pragma once

#include "viewer/command.h"
#include "viewer/key_binding.h"

Next show_status(Session& session);     // tools/show_status.cpp
Next goto_percent(Session& session);    // tools/goto_percent.cpp
Next goto_offset(Session& session);     // tools/goto_offset.cpp
Next shell_command(Session& session);   // tools/shell_command.cpp
Next stop_command(Session& session);    // tools/stop_command.cpp
Next fill_selection(Session& session);  // tools/fill_selection.cpp
Next save_selection(Session& session);  // tools/save_selection.cpp
Next read_file_in(Session& session);    // tools/read_file_in.cpp
// Opens the values window, which the key loop keeps open and reads the keys
// of from the key table.
Next show_values(Session& session);  // tools/show_values.cpp
// In the values window: Tab and Shift+Tab pick a line, Ctrl+E types a
// value for it.
Next pick_next_value_line(Session& session);  // tools/pick_value_line.cpp
Next pick_last_value_line(Session& session);  // tools/pick_value_line.cpp
Next enter_value(Session& session);           // tools/enter_value.cpp
// These read keys from the key table: the help box the key that opens the
// key list, which lists them all.
Next show_help(Session& session, const KeyTable& keys);      // tools/show_help.cpp
Next show_key_list(Session& session, const KeyTable& keys);  // tools/show_key_list.cpp
