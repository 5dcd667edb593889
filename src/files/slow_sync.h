// The sign that a change waits on the disk: what a sync shows once it has
// kept the user waiting for a quarter of a second, until it returns.
#pragma once

// show(context, true) comes from a thread of its own while the program's
// thread is held in the sync and touches nothing; show(context, false)
// comes on the program's thread as the sync returns. Each runs alone.
struct SlowSyncSign {
    void (*show)(void* context, bool waiting) = nullptr;
    void* context = nullptr;
};

// Every sync from now on is watched for the sign; with no show, none is.
// Where no watching thread can be had, syncs go unwatched.
void sign_slow_syncs(SlowSyncSign sign);
