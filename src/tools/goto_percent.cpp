// goto_percent: F5 asks for a whole percentage and puts the cursor on that
// fraction of the file, 0 the first byte and 100 the last.
#include <cstdint>

#include "screen/console.h"
#include "screen/field_input.h"
#include "screen/window.h"
#include "viewer/commands.h"
#include "viewer/land_on.h"

namespace {

constexpr Window percent_window{31, 10, 50, 16, "Goto n%", 2, 15};
constexpr int field_col = 43, field_row = 12;

struct PercentField {
    char digits[4] = {};
    int16_t count = 0;
};

void close_window() {
    percent_window.close();
}

void empty_field(PercentField& field) {
    set_attr(0x78);
    move_to(field_col, field_row);
    con_print("    ");
    move_to(field_col, field_row);
    field.count = 0;
}

void open_window(PercentField& field) {
    percent_window.open();
    put_legend(percent_window, 41, "ESC quit");
    move_to(35, 12);
    con_print("Percent");
    empty_field(field);
}

// The field's rule for a character, typed or pasted: up to three digits.
bool take_digit(PercentField& field, uint8_t character) {
    if (character < '0' || character > '9' || field.count == 3) return false;
    field.digits[field.count++] = static_cast<char>(character);
    con_print("%c", character);
    return true;
}

int32_t typed_percentage(const PercentField& field) {
    int32_t value = 0;
    for (int i = 0; i < field.count; ++i) value = 10 * value + (field.digits[i] - '0');
    return value;
}

void jump_to_percentage(Session& session, int32_t percentage) {
    int32_t offset = (session.files.file_size - 1) * percentage / 100;
    Repaint repaint = place_cursor(session, offset, Landing::go_to);
    // Closed before drawing: closing puts back the cells the window covered.
    close_window();
    show_landing(session, repaint);
}

// Enter with digits: true when the number was taken and the cursor moved.
bool accept_number(Session& session, PercentField& field) {
    int32_t percentage = typed_percentage(field);
    if (percentage <= 100) {
        jump_to_percentage(session, percentage);
        return true;
    }
    beep(20);
    set_attr(0x2F);
    move_to(34, 14);
    con_print("Value too big!");
    empty_field(field);
    return false;
}

}  // namespace

Next goto_percent(Session& session) {
    PercentField field;
    open_window(field);
    TakeChar take = [&](uint8_t character) { return take_digit(field, character); };
    for (;;) {
        drop_waiting_keys();
        FieldInput input = read_field_input(take);
        if (input.pasted) continue;
        uint8_t character = input.character;
        if (character == 0x08 && field.count > 0) {
            con_print("\b \b");
            field.digits[--field.count] = 0;
        } else if (character == 0x1B) {
            close_window();
            return Next::stay;
        } else if (character == 0x0D && field.count > 0) {
            if (accept_number(session, field)) return Next::stay;
        } else if (!take_digit(field, character)) {
            beep(20);
        }
    }
}
