// The text fields: each one's rules as a small description, and the one loop
// that reads keys into every field by them.
#pragma once

#include <cstdint>

#include "screen/window.h"

// How the characters held are shown.
enum class Echo : uint8_t {
    plain,  // one cell each
    pairs,  // hexadecimal digits in pairs, each pair followed by a blank
    none,   // not at all: the caller shows the answer
};

// What Enter does while the field is empty.
enum class EmptyEnter : uint8_t {
    refused,  // a beep, like any refused key
    leaves,   // ends the field as ESC does
    answers,  // ends the field as entered, with nothing in it
};

constexpr int field_capacity = 64;

struct Field {
    int col, row;  // the first cell
    int width;     // cells a clear blanks
    int limit;     // most characters held, up to field_capacity
    // The character kept for one typed, or 0 for one the field refuses.
    uint8_t (*accept)(uint8_t character);
    uint8_t colour;  // of the field and its echo
    Echo echo = Echo::plain;
    bool backspace_erases = true;  // else Backspace is refused like Tab
    EmptyEnter empty_enter = EmptyEnter::refused;
    bool ends_when_full = false;  // the character that fills it ends it, as Enter would
    bool takes_pastes = true;     // else a paste is one refused key
    // Taken when the field is placed: a resize that moves its window since
    // moves the field by as much.
    WindowMoves placed_at = window_moves();
};

// What the field holds; it lives while its command runs.
struct FieldText {
    char text[field_capacity + 1] = {};
    int length = 0;
};

enum class FieldEnd { entered, left };

// Reads keys into text by the field's rules until Enter, or a character that
// fills a field that ends when full (entered), or ESC (left). A caller that
// refuses what was entered says why, clears the field and reads it again.
FieldEnd read_field(const Field& field, FieldText& text);
// Blanks the field in its colour, empties text and leaves the cursor on the
// field's first cell in the field's colour.
void clear_field(const Field& field, FieldText& text);

// The characters fields take: any of 0x20 to 0x7F; decimal digits;
// hexadecimal digits in either case, kept in lower case.
uint8_t accept_text(uint8_t character);
uint8_t accept_decimal_digit(uint8_t character);
uint8_t accept_hex_digit(uint8_t character);
