// Where the cursor stands, the page on screen, and the two flags the key loop
// keeps with every command.
#pragma once

#include <cstdint>
#include <vector>

#include "document/document.h"
#include "session/selection.h"

// The bytes of the page on screen; the page's geometry says how many it holds.
struct PageBuffer {
    std::vector<uint8_t> data;
    int32_t count = 0;   // valid bytes of data: all of a page but the last
    int read_error = 0;  // errno of a read that gave fewer bytes than the file holds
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
};
