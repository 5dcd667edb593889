// stop_command: Ctrl+Z suspends the program, as in any other terminal program.
#include "console/console.h"
#include "tools/tools.h"
#include "viewer/commit_run.h"

// Stopped, the program may stay so for long: the bytes typed go to disk first.
Next stop_command(Session& session) {
    sync_typed_bytes(session);
    console_stop();
    return Next::stay;
}
