// paste_bytes: a paste on the main screen writes its bytes over the file from
// the cursor on, as one change: hexadecimal pairs in the Hexadecimal pane,
// the characters themselves in the Ascii pane. A paste that cannot be taken
// whole writes nothing.
#include <string>
#include <vector>

#include "console/console.h"
#include "console/type_ahead.h"
#include "screen/hex_digit.h"
#include "viewer/commands.h"
#include "viewer/commit_run.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"

namespace {

bool separator(uint8_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ':';
}

// The bytes that pairs of hexadecimal digits name, as a dump shows them:
// "de ad", "DEAD", "0xde, 0xad" without the commas, "de:ad". A pair is never
// split by a separator, so a digit left over is never joined to another.
bool hex_bytes(const std::string& text, std::vector<uint8_t>& bytes) {
    int high = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t c = static_cast<uint8_t>(text[i]);
        if (high < 0 && separator(c)) continue;
        if (high < 0 && c == '0' && i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
            is_hex_digit(static_cast<uint8_t>(text[i + 2]))) {
            ++i;
            continue;
        }
        if (!is_hex_digit(c)) return false;
        int value = hex_digit_value(lower_hex_digit(c));
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<uint8_t>(16 * high + value));
            high = -1;
        }
    }
    return high < 0;
}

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
    bool taken = view.pane == 0 ? hex_bytes(pasted_text(), bytes) : char_bytes(pasted_text(), bytes);
    if (!taken) {
        beep(20);
        return Next::stay;
    }
    RunBytes source;
    source.bytes = bytes.data();
    return write_at_cursor(session, source, static_cast<int64_t>(bytes.size()));
}
