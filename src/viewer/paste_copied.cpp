// paste_copied: writes the bytes the last copy kept over the file from the
// cursor on, as one change; one that would run past the end writes nothing.
#include "viewer/commands.h"
#include "viewer/commit_run.h"

Next paste_copied(Session& session) {
    RunBytes source;
    source.spill = &session.copied.bytes;
    return write_at_cursor(session, source, session.copied.size());
}
