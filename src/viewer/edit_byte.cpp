// edit_byte: Enter changes the byte under the cursor, typed as two hexadecimal
// digits in the hexadecimal pane or as one character in the character pane.
#include "console/console.h"
#include "console/type_ahead.h"
#include "journal/journal.h"
#include "screen/field_input.h"
#include "screen/hex_digit.h"
#include "screen/show_page.h"
#include "screen/window.h"
#include "viewer/commands.h"
#include "viewer/edit.h"

namespace {

constexpr uint8_t enter_char = 0x0D, escape_char = 0x1B, backspace_char = 0x08;

void reject() {
    beep(20);
    drop_waiting_keys();
}

struct DigitField {
    char digits[3] = {};
    int count = 0;
};

uint8_t field_value(const DigitField& field) {
    const char* digits = field.digits;
    if (field.count == 1) return static_cast<uint8_t>(hex_digit_value(digits[0]));
    return static_cast<uint8_t>(16 * hex_digit_value(digits[0]) + hex_digit_value(digits[1]));
}

// The field's rule for a character, typed or pasted: two hexadecimal digits.
bool take_digit(DigitField& field, uint8_t key) {
    if (!is_hex_digit(key) || field.count == 2) return false;
    field.digits[field.count++] = lower_hex_digit(key);
    con_print("%c", field.digits[field.count - 1]);
    return true;
}

void edit_in_hex_pane(Session& session) {
    const ViewState& view = session.view;
    move_to(hex_cell_col(view.cursor_col), page_cell_row(view.cursor_row));
    set_attr(colour::edit_field);
    con_print("  \b\b");
    DigitField field;
    TakeChar take = [&](uint8_t key) { return take_digit(field, key); };
    for (;;) {
        FieldInput input = read_field_input(take);
        if (input.pasted) continue;
        uint8_t key = input.character;
        if (is_hex_digit(key)) {
            // A third digit only beeps: the keys typed after it still count.
            if (!take_digit(field, key)) beep(20);
        } else if (key == backspace_char && field.count > 0) {
            con_print("\b \b");
            field.digits[--field.count] = 0;
        } else if (key == escape_char || (key == enter_char && field.count == 0)) {
            return;
        } else if (key == enter_char) {
            commit_edit(session, field_value(field));
            return;
        } else {
            reject();
        }
    }
}

void edit_in_char_pane(Session& session) {
    const ViewState& view = session.view;
    move_to(char_cell_col(view.cursor_col), page_cell_row(view.cursor_row));
    set_attr(colour::edit_field);
    con_print(" \b");
    // A paste gives the cell its first character; the rest has no cell to go to.
    int pasted = -1;
    TakeChar take = [&](uint8_t key) {
        if (pasted >= 0 || key < 0x20 || key > 0x7F) return false;
        pasted = key;
        return true;
    };
    for (;;) {
        FieldInput input = read_field_input(take);
        uint8_t key = input.pasted ? static_cast<uint8_t>(pasted) : input.character;
        if (input.pasted && pasted < 0) continue;
        if (key >= 0x20 && key <= 0x7F) {
            con_print("%c", key);
            commit_edit(session, key);
            return;
        }
        if (key == enter_char || key == escape_char) return;
        reject();
    }
}

// An edit that no journal records could never be taken back, so without
// one the field does not open; a journal that can be made again is made,
// and one changed from outside is made whole.
bool journal_open(Session& session) {
    if (session.files.journal_stream >= 0) {
        // Told on Enter, a journal changed from outside costs no typing.
        JournalMend mend = make_journal_whole(session.files);
        tell_journal_mend(mend, mend.whole ? nullptr : "Edits wait until it is back.");
        return mend.whole;
    }
    MovedJournal moved;
    JournalResult result = create_journal(session.files, moved);
    tell_moved_journal(moved);
    if (result == JournalResult::ok) return true;
    tell_no_journal(result);
    return false;
}

}  // namespace

Next edit_byte(Session& session) {
    if (session.files.read_only) {
        beep(20);
        return Next::stay;
    }
    if (!journal_open(session)) return Next::stay;
    if (session.view.pane == 0)
        edit_in_hex_pane(session);
    else
        edit_in_char_pane(session);
    return Next::stay;
}
