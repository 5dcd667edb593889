// paste_copied: writes the bytes the last copy kept over the file from the
// cursor on, as one change; one that would run past the end writes nothing.
#include "viewer/commands.h"
#include "viewer/commit_run.h"

Next paste_copied(Session& session) {
    const std::vector<uint8_t>& bytes = session.copied.bytes;
    return write_at_cursor(session, bytes.data(), static_cast<int64_t>(bytes.size()));
}
