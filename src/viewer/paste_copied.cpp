// paste_copied: writes the bytes the last copy kept over the file from the
// cursor on, as one change; one that would run past the end writes nothing.
#include "console/type_ahead.h"
#include "viewer/commands.h"
#include "viewer/commit_run.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"

Next paste_copied(Session& session) {
    const std::vector<uint8_t>& bytes = session.copied.bytes;
    int64_t offset = session.view.cursor_offset;
    auto count = static_cast<int64_t>(bytes.size());
    if (session.files.read_only || count == 0 || count > session.files.file_size - offset) {
        beep(20);
        return Next::stay;
    }
    if (!journal_ready(session)) return Next::stay;
    EditResult result = commit_run(session, offset, bytes.data(), count);
    if (result != EditResult::written) return after_failed_run(result);
    // After the last byte written, as a paste from the terminal lands; the
    // last byte of the file has no after.
    int64_t after = std::min(offset + count, int64_t{session.files.file_size} - 1);
    return land_on(session, after, Landing::jump);
}
