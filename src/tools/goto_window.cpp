// run_goto_window: the field of a "Goto" window, its refusals and the jump.
#include "tools/goto_window.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/type_ahead.h"
#include "screen/field.h"
#include "screen/hex_digit.h"

namespace {

constexpr int field_row = 2, message_row = 4;

// The field is one cell wider than the digits it takes: a max_digits of 3 gives a width of 4.
Field number_field(const GotoWindow& goto_window) {
    const Window& window = goto_window.window;
    return Field{
        .col = window.screen_col(goto_window.field_col),
        .row = window.screen_row(field_row),
        .width = goto_window.max_digits + 1,
        .limit = goto_window.max_digits,
        .accept = goto_window.hexadecimal ? accept_hex_digit : accept_decimal_digit,
        .colour = colour::field,
        .empty_enter = goto_window.empty_enter_closes ? EmptyEnter::leaves : EmptyEnter::refused,
    };
}

void open_window(const GotoWindow& goto_window, const Field& field, FieldText& typed) {
    goto_window.window.open();
    goto_window.window.put_legend("ESC quit");
    goto_window.window.put(goto_window.prompt_col, field_row, goto_window.prompt);
    clear_field(field, typed);
}

// Each digit shifts the value one place: hexadecimal "1F" gives 1, then 16 x 1 + 15 = 31. One
// digit reader serves both bases because the field's accept function has already kept letters out
// of a decimal number. Ten hexadecimal digits stay below 2^40, so nothing overflows.
int64_t typed_number(const GotoWindow& goto_window, const FieldText& typed) {
    int64_t base = goto_window.hexadecimal ? 16 : 10;
    int64_t value = 0;
    for (int i = 0; i < typed.length; ++i) value = base * value + hex_digit_value(typed.text[i]);
    return value;
}

Next jump(Session& session, const GotoWindow& goto_window, int64_t offset) {
    goto_window.window.close();
    return land_on(session, offset, goto_window.landing);
}

// Enter with digits: what the jump changed, or stay for a number refused.
Next accept_number(Session& session, const GotoWindow& goto_window, const Field& field, FieldText& typed) {
    // offset_for both converts and checks the range; a negative answer is the refusal. For a
    // percentage in a file of 1001 bytes, 50 gives 1000 x 50 / 100 = 500, and 101 gives -1.
    int64_t offset = goto_window.offset_for(session, typed_number(goto_window, typed));
    if (offset >= 0) return jump(session, goto_window, offset);
    beep(20);
    set_attr(goto_window.window.colours);
    goto_window.window.put(goto_window.message_col, message_row, "Value too big!");
    clear_field(field, typed);
    return Next::stay;
}

}  // namespace

// A stay from accept_number means a refused number and another round, so a landing has to return
// something else to end the loop.
Next run_goto_window(Session& session, const GotoWindow& goto_window) {
    Field field = number_field(goto_window);
    FieldText typed;
    open_window(goto_window, field, typed);
    while (read_field(field, typed) == FieldEnd::entered) {
        Next next = accept_number(session, goto_window, field, typed);
        if (next != Next::stay) return next;
    }
    // Reached only when the user leaves the field; after an accepted number, jump has closed the
    // window already.
    goto_window.window.close();
    return Next::stay;
}
