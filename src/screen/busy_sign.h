// "Writing ..." on the title line while a change waits on the disk.
#pragma once

// From now on (on) or no longer (off), a sync that keeps the user waiting
// puts the sign up on the screen at once, and takes it down as it returns;
// the terminal shows it gone with the next key awaited, so a change of
// several slow syncs shows it throughout.
void sign_slow_syncs_on_title_line(bool on);
