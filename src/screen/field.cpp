// read_field: the one loop that reads keys into a text field by its rules.
#include "screen/field.h"

#include "console/console.h"
#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/field_input.h"
#include "screen/hex_digit.h"

namespace {

// Turns keys and pastes into the text of a field. A byte goes through field.accept, which gives
// what to keep or 0 to refuse, and append then stores it and echoes it at the cursor. The text is
// not emptied on entry, so a caller that wants a fresh field runs clear_field first, which also
// puts the cursor where the echo starts.
constexpr char blanks[] = "                                                                                ";

bool full(const Field& field, const FieldText& text) {
    return text.length >= field.limit;
}

// The caller has checked that there is room. No terminator is written: the array starts zeroed and
// erase puts a zero back, so the byte after the last character is already 0.
void append(const Field& field, FieldText& text, uint8_t kept) {
    bool closes_pair = field.echo == Echo::pairs && text.length % 2 == 1;
    text.text[text.length++] = static_cast<char>(kept);
    if (field.echo == Echo::none) return;
    const char cells[2] = {static_cast<char>(kept), ' '};
    set_attr(field.colour);
    con_write(cells, closes_pair ? 2 : 1);
}

void erase(const Field& field, FieldText& text) {
    // Asked before length drops. With "4f " shown, length 2 is even and the cursor is past the
    // blank, so it goes back two cells; with "4" alone, only one.
    bool closed_pair = field.echo == Echo::pairs && text.length % 2 == 0;
    text.text[--text.length] = 0;
    set_attr(field.colour);
    if (closed_pair)
        con_write("\b\b \b", 4);
    else
        con_write("\b \b", 3);
}

// The rule for a character, typed or pasted.
bool take(const Field& field, FieldText& text, uint8_t character) {
    uint8_t kept = field.accept(character);
    if (kept == 0 || full(field, text)) return false;
    append(field, text, kept);
    return true;
}

// A function or cursor key reads as 0 and then its scan code, which must
// not be taken for a character typed after it.
void refuse(uint8_t character) {
    beep(20);
    if (character == 0) read_char();
}

bool ends_full(const Field& field, const FieldText& text) {
    return field.ends_when_full && full(field, text);
}

}  // namespace

FieldEnd read_field(const Field& field, FieldText& text) {
    TakeChar take_pasted = [&](uint8_t character) { return take(field, text, character); };
    for (;;) {
        uint8_t character;
        if (field.takes_pastes) {
            FieldInput input = read_field_input(take_pasted);
            if (input.pasted) {
                if (ends_full(field, text)) return FieldEnd::entered;
                continue;
            }
            character = input.character;
        } else {
            character = read_char();
        }
        if (character == control_char::escape) return FieldEnd::left;
        if (character == control_char::enter) {
            if (text.length > 0 || field.empty_enter == EmptyEnter::answers) return FieldEnd::entered;
            if (field.empty_enter == EmptyEnter::leaves) return FieldEnd::left;
            refuse(character);
            continue;
        }
        if (character == control_char::backspace && field.backspace_erases && text.length > 0) {
            erase(field, text);
            continue;
        }
        // accept is asked before the room: a cursor key on a full field must reach refuse, or its
        // scan code would be read as the next character.
        uint8_t kept = field.accept(character);
        if (kept == 0) {
            refuse(character);
        } else if (full(field, text)) {
            // A character the field takes, with no room: the keys after it still count.
            beep(20);
        } else {
            append(field, text, kept);
            if (ends_full(field, text)) return FieldEnd::entered;
        }
    }
}

void clear_field(const Field& field, FieldText& text) {
    WindowMoves moves = window_moves();
    // A field placed at column 20 when the moves stood at 3 is at column 22 once they stand at 5.
    int col = field.col + moves.cols - field.placed_at.cols,
        row = field.row + moves.rows - field.placed_at.rows;
    set_attr(field.colour);
    move_to(col, row);
    // width may not exceed the length of blanks.
    con_write(blanks, field.width);
    move_to(col, row);
    text = FieldText{};
}

uint8_t accept_text(uint8_t character) {
    return character >= 0x20 && character <= 0x7F ? character : 0;
}

uint8_t accept_decimal_digit(uint8_t character) {
    return character >= '0' && character <= '9' ? character : 0;
}

uint8_t accept_hex_digit(uint8_t character) {
    return is_hex_digit(character) ? static_cast<uint8_t>(lower_hex_digit(character)) : 0;
}
