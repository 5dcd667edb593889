// type_key: a character, Backspace or ESC in typing mode. In the Ascii pane
// a character writes its byte; in the Hexadecimal pane the first digit waits
// on screen and the second writes the byte. Either way the cursor moves on,
// and bytes typed one after another are one change for step undo. Bytes
// typed while a sync ran are written with the one before them, as one run.
#include <algorithm>

#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/hex_digit.h"
#include "viewer/commands.h"
#include "viewer/commit_run.h"
#include "viewer/edit.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

// The last byte of the file has no byte after it to type over: once it is
// typed, the run has nowhere to go.
bool run_at_the_end(const Session& session) {
    return session.undo.typed_run_end == session.view.document->size;
}

// A byte typed right after the run's last one joins its change: each still
// has its record on disk before it is written, only step undo takes them as
// one. The bytes the keys waiting type go with it.
Next type_byte(Session& session, uint8_t byte) {
    UndoSteps& undo = session.undo;
    const ViewState& view = session.view;
    int64_t offset = view.cursor_offset;
    uint8_t run[most_waiting_bytes];
    run[0] = byte;
    int64_t room = std::min<int64_t>(most_waiting_bytes, view.document->size - offset) - 1;
    WaitingBytes waiting = typed_bytes_waiting(view.pane, static_cast<int>(room), run + 1);
    int64_t count = 1 + waiting.bytes;
    bool joins = undo.typed_run_end == offset && !undo.records.empty();
    size_t steps_before = undo.records.size();
    EditResult result = commit_run(session, offset, run, count, RedoSteps::dropped, FileSync::later);
    if (joins && undo.records.size() == steps_before + 1) {
        int64_t records = undo.records.back();
        undo.records.pop_back();
        undo.records.back() += records;
    }
    undo.typed_run_end = result == EditResult::written ? offset + count : -1;
    if (result != EditResult::written) return after_failed_run(result);
    if (count == 1) return move_right(session);
    return land_on(session, std::min(offset + count, view.document->size - 1));
}

Next refuse_key() {
    beep(20);
    return Next::stay;
}

Next type_hex_digit(Session& session, uint8_t character) {
    ViewState& view = session.view;
    // The digit typed before stays: the next key may still be its pair.
    if (!is_hex_digit(character) || run_at_the_end(session)) return refuse_key();
    int value = hex_digit_value(lower_hex_digit(character));
    if (view.half_digit < 0) {
        // Only the cursor's cell changes, to show the digit.
        view.half_digit = static_cast<int16_t>(value);
        return Next::held;
    }
    uint8_t byte = static_cast<uint8_t>(16 * view.half_digit + value);
    view.half_digit = -1;
    return type_byte(session, byte);
}

}  // namespace

Next type_key(Session& session) {
    ViewState& view = session.view;
    uint16_t code = view.key;
    uint8_t character = code & 0xFF;
    if (code == key::escape) {
        // Only ESC with nothing half typed leaves the mode.
        if (view.half_digit < 0) {
            view.typing = false;
            session.undo.typed_run_end = -1;
        }
        view.half_digit = -1;
    } else if (code == key::backspace) {
        if (view.half_digit < 0) beep(20);
        view.half_digit = -1;
    } else if (view.pane == 0) {
        return type_hex_digit(session, character);
    } else if (character <= 0x7F && !run_at_the_end(session)) {
        return type_byte(session, character);
    } else {
        beep(20);
    }
    return Next::stay;
}
