// enter_value: Ctrl+E in the values window opens a field on the picked line;
// the number or character typed there is written at the cursor as that
// line's bytes, as one change, and the cursor stays. What the line cannot
// take is refused with a note on the window's edge, and nothing is written.
#include <cstdio>

#include "console/colours.h"
#include "console/type_ahead.h"
#include "screen/field.h"
#include "screen/paint_view.h"
#include "tools/tools.h"
#include "tools/values_window.h"
#include "viewer/commit_run.h"
#include "viewer/edit.h"

namespace {

uint8_t accept_character(uint8_t character) {
    return character >= 0x20 ? character : 0;
}

Field field_on(const Window& window, const ValuePlace& place) {
    Field field{window.screen_col(place.col),
                window.screen_row(place.row),
                place.width,
                place.width,
                place.line.kind == ValueKind::character ? accept_character : accept_text,
                colour::field};
    field.empty_enter = EmptyEnter::leaves;
    return field;
}

// Why the typed value is refused, into note; false when it is not.
bool refused(const TypedValue& value, const ValuePlace& place, int64_t bytes_left, char* note, size_t room) {
    switch (value.result) {
        case ValueRead::read:
            if (value.length <= bytes_left) return false;
            snprintf(note, room, "Only %lld byte%s left in the file", static_cast<long long>(bytes_left),
                     bytes_left == 1 ? "" : "s");
            return true;
        case ValueRead::not_a_number: snprintf(note, room, "Not a number for %s", place.name); return true;
        case ValueRead::out_of_range: snprintf(note, room, "Out of range for %s", place.name); return true;
        case ValueRead::not_a_character: snprintf(note, room, "One character, or U+ and a code"); return true;
    }
    return true;
}

Next write_value(Session& session, const TypedValue& value) {
    // Its windows, if any, stand alone; the loop puts the values back up.
    hide_kept_window(session);
    if (!journal_ready(session)) return Next::stay;
    EditResult result = commit_run(session, session.view.cursor_offset, value.bytes, value.length);
    return result == EditResult::written ? Next::held : after_failed_run(result);
}

}  // namespace

Next enter_value(Session& session) {
    KeptWindow& kept = session.kept_window;
    const ViewState& view = session.view;
    const Document& document = *view.document;
    if (kept.picked < 0) {
        kept.note = "Tab picks a line first";
        return Next::stay;
    }
    if (document.read_only) {
        kept.note = "Read-only: nothing is written";
        return Next::stay;
    }
    const ValuePlace& place = value_place(kept.picked);
    int64_t bytes_left = document.size - view.cursor_offset;
    if (place.line.kind != ValueKind::character && bytes_left < place.line.width) {
        kept.note = "Too few bytes left for this line";
        return Next::stay;
    }
    const Window& window = values_window_shown();
    show_values_edge(window, nullptr, {"ENTER write", "ESC leave"});
    Field field = field_on(window, place);
    FieldText text;
    clear_field(field, text);
    while (read_field(field, text) == FieldEnd::entered) {
        TypedValue value = read_typed_value(text.text, place.line);
        char note[48];
        if (!refused(value, place, bytes_left, note, sizeof note)) return write_value(session, value);
        beep(20);
        show_values_edge(window, note, {"ENTER write", "ESC leave"});
        clear_field(field, text);
    }
    return Next::stay;
}
