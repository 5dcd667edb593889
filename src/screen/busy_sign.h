// "Writing ..." on the title line while a change waits on the disk.
#pragma once

#include "session/session.h"

// From now on (a session) or no longer (nullptr), a sync that keeps the
// user waiting puts the sign up on session's title line at once, and takes
// it down as it returns; the terminal shows it gone with the next key
// awaited, so a change of several slow syncs shows it throughout.
void sign_slow_syncs_on_title_line(Session* session);
