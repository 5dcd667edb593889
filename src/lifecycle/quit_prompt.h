// The ESC command's two windows: keep or discard the changes, then quit or not.
#pragma once

#include "viewer/command.h"

enum class SaveAnswer { keep, discard, escape };

// ESC on the main screen: the save prompt when there are changes, then the quit prompt.
Next quit_command(Session& session);

// "Save changes": keep empties the journal, discard plays it back first.
SaveAnswer save_prompt(Session& session);
// "Quit?": yes closes both files, deletes the journal and clears the screen.
Next quit_prompt(Session& session);
