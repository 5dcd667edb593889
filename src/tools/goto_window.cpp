// run_goto_window: the field of a "Goto" window, its refusals and the jump.
#include "tools/goto_window.h"

#include <algorithm>

#include "console/console.h"
#include "console/type_ahead.h"
#include "screen/field_input.h"
#include "screen/hex_digit.h"

namespace {

constexpr int field_row = 2, message_row = 4;
constexpr int most_digits = 10;

struct NumberField {
    char digits[most_digits + 1] = {};
    int16_t count = 0;
};

void empty_field(const GotoWindow& goto_window, NumberField& field) {
    set_attr(colour::field);
    goto_window.window.move_to(field_row, goto_window.field_col);
    con_print("%*s", goto_window.max_digits + 1, "");
    goto_window.window.move_to(field_row, goto_window.field_col);
    field.count = 0;
}

void open_window(const GotoWindow& goto_window, NumberField& field) {
    goto_window.window.open();
    goto_window.window.put_legend("ESC quit");
    goto_window.window.put(field_row, goto_window.prompt_col, goto_window.prompt);
    empty_field(goto_window, field);
}

// A digit of the field's base, while the field has room for it.
bool takes_digit(const GotoWindow& goto_window, const NumberField& field, uint8_t character) {
    bool digit = goto_window.hexadecimal ? is_hex_digit(character) : character >= '0' && character <= '9';
    return digit && field.count < std::min(goto_window.max_digits, most_digits);
}

// The field's rule for a character, typed or pasted.
bool take_digit(const GotoWindow& goto_window, NumberField& field, uint8_t character) {
    if (!takes_digit(goto_window, field, character)) return false;
    field.digits[field.count++] = lower_hex_digit(character);
    con_print("%c", field.digits[field.count - 1]);
    return true;
}

bool leaves_unmoved(const GotoWindow& goto_window, const NumberField& field, uint8_t character) {
    return character == 0x1B || (character == 0x0D && field.count == 0 && goto_window.empty_enter_closes);
}

int64_t typed_number(const GotoWindow& goto_window, const NumberField& field) {
    int64_t base = goto_window.hexadecimal ? 16 : 10;
    int64_t value = 0;
    for (int i = 0; i < field.count; ++i) value = base * value + hex_digit_value(field.digits[i]);
    return value;
}

void jump(Session& session, const GotoWindow& goto_window, int64_t offset) {
    Repaint repaint = place_cursor(session, offset, goto_window.landing);
    // Closed before drawing: closing puts back the cells the window covered.
    goto_window.window.close();
    show_landing(session, repaint);
}

// Enter with digits: true when the number was taken and the cursor moved.
bool accept_number(Session& session, const GotoWindow& goto_window, NumberField& field) {
    int64_t offset = goto_window.offset_for(session, typed_number(goto_window, field));
    if (offset >= 0) {
        jump(session, goto_window, offset);
        return true;
    }
    beep(20);
    set_attr(goto_window.window.colours);
    goto_window.window.put(message_row, goto_window.message_col, "Value too big!");
    empty_field(goto_window, field);
    return false;
}

}  // namespace

void run_goto_window(Session& session, const GotoWindow& goto_window) {
    NumberField field;
    open_window(goto_window, field);
    TakeChar take = [&](uint8_t character) { return take_digit(goto_window, field, character); };
    for (;;) {
        drop_waiting_keys();
        FieldInput input = read_field_input(take);
        if (input.pasted) continue;
        uint8_t character = input.character;
        if (character == 0x08 && field.count > 0) {
            con_print("\b \b");
            field.digits[--field.count] = 0;
        } else if (leaves_unmoved(goto_window, field, character)) {
            goto_window.window.close();
            return;
        } else if (character == 0x0D && field.count > 0) {
            if (accept_number(session, goto_window, field)) return;
        } else if (!take_digit(goto_window, field, character)) {
            beep(20);
        }
    }
}
