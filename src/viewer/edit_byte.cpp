// edit_byte: Enter changes the byte under the cursor, typed as two hexadecimal
// digits in the hexadecimal pane or as one character in the character pane.
#include "console/colours.h"
#include "console/console.h"
#include "console/type_ahead.h"
#include "journal/journal.h"
#include "screen/field.h"
#include "screen/hex_digit.h"
#include "screen/journal_windows.h"
#include "screen/show_page.h"
#include "screen/window.h"
#include "viewer/commands.h"
#include "viewer/edit.h"

namespace {

Field byte_field(int col, int row, int limit, uint8_t (*accept)(uint8_t)) {
    return Field{
        .col = col,
        .row = row,
        .width = limit,
        .limit = limit,
        .accept = accept,
        .colour = colour::edit_field,
        .backspace_erases = limit > 1,
        .empty_enter = EmptyEnter::leaves,
        .ends_when_full = limit == 1,
    };
}

uint8_t field_value(const FieldText& typed) {
    const char* digits = typed.text;
    if (typed.length == 1) return static_cast<uint8_t>(hex_digit_value(digits[0]));
    return static_cast<uint8_t>(16 * hex_digit_value(digits[0]) + hex_digit_value(digits[1]));
}

// The field stands on the cursor's cell, which a new layout would move
// under the digit typed: a resize waits until it is read.
FieldEnd read_typed_byte(const Field& field, FieldText& typed) {
    console_hold_relayout(true);
    FieldEnd end = read_field(field, typed);
    console_hold_relayout(false);
    return end;
}

// Two hexadecimal digits confirmed with Enter.
Next edit_in_hex_pane(Session& session) {
    const ViewState& view = session.view;
    Field field =
        byte_field(hex_cell_col(view.cursor_col), page_cell_row(view.cursor_row), 2, accept_hex_digit);
    FieldText typed;
    clear_field(field, typed);
    if (read_typed_byte(field, typed) == FieldEnd::left) return Next::stay;
    return commit_edit(session, field_value(typed));
}

// One character, taken at once.
Next edit_in_char_pane(Session& session) {
    const ViewState& view = session.view;
    Field field = byte_field(char_cell_col(view.cursor_col), page_cell_row(view.cursor_row), 1, accept_text);
    FieldText typed;
    clear_field(field, typed);
    if (read_typed_byte(field, typed) == FieldEnd::left) return Next::stay;
    return commit_edit(session, static_cast<uint8_t>(typed.text[0]));
}

}  // namespace

Next edit_byte(Session& session) {
    if (session.view.document->read_only) {
        beep(20);
        return Next::stay;
    }
    if (!journal_ready(session)) return Next::stay;
    return session.view.pane == 0 ? edit_in_hex_pane(session) : edit_in_char_pane(session);
}
