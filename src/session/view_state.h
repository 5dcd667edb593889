// Where the cursor stands, the page on screen, and the two flags the key loop
// keeps with every command.
#pragma once

#include <cstdint>

#include "document/document.h"
#include "session/selection.h"

constexpr int page_size = 256;

struct PageBuffer {
    uint8_t data[page_size] = {};
    int16_t count = 0;   // valid bytes of data: 256 except on the last page
    int read_error = 0;  // errno of a read that gave fewer bytes than the file holds
};

// Another file whose bytes the page is compared with, byte for byte: while
// one is open, its bytes at the offsets of the page on screen, kept with
// that file's document; nullptr while none is.
struct Comparison {
    const PageBuffer* page = nullptr;
};

struct ViewState {
    // The file it shows, read and written through document/; another view
    // may show another document beside it.
    Document* document = nullptr;
    int64_t cursor_offset = 0;
    int32_t cursor_row = 0;
    int32_t cursor_col = 0;
    // The cursor before the last move, for the position display and the
    // repaint; set at start-up, then written by the key loop alone, from
    // what each command says it changed.
    int64_t prev_offset = 0;
    int32_t prev_row = 0;
    int32_t prev_col = 0;
    int64_t line_number = 0;
    int64_t page_number = 0;
    PageBuffer page;
    int16_t pane = 0;          // 0 hexadecimal pane, 1 character pane
    int16_t page_redrawn = 1;  // 1: the loop head must not repaint the previous cell
    int16_t no_changes = 1;    // 0 exactly when the journal holds a record
    bool typing = false;       // typing mode: characters type over the bytes
    int16_t half_digit = -1;   // the first digit typed of a byte, 0 to 15; -1 none
    uint16_t key = 0;          // the key code that runs the present command
    Selection selection;
    Comparison comparison;
};

// The byte index of the cursor within the page.
inline int cursor_index(const ViewState& view) {
    return 16 * view.cursor_row + view.cursor_col;
}
