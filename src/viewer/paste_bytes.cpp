// paste_bytes: a paste on the main screen writes its bytes over the file from
// the cursor on, as one change: hexadecimal in the Hexadecimal pane (pairs,
// a dump, C source), the characters themselves in the Ascii pane. A paste
// that cannot be taken whole writes nothing.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/type_ahead.h"
#include "viewer/commands.h"
#include "viewer/commit_run.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/paste_forms.h"

namespace {

bool char_bytes(const std::string& text, std::vector<uint8_t>& bytes) {
    for (char c : text) {
        uint8_t byte = static_cast<uint8_t>(c);
        if (byte < 0x20 || byte > 0x7F) return false;
        bytes.push_back(byte);
    }
    return true;
}

}  // namespace

Next paste_bytes(Session& session) {
    ViewState& view = session.view;
    std::vector<uint8_t> bytes;
    bool taken = view.pane == 0 ? hex_paste_bytes(pasted_text(), bytes) : char_bytes(pasted_text(), bytes);
    if (!taken) {
        beep(20);
        return Next::stay;
    }
    RunBytes source;
    source.bytes = bytes.data();
    return write_at_cursor(session, source, static_cast<int64_t>(bytes.size()));
}
