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

// A run of bytes of the file: first and the length; length 0 is none.
struct ByteSpan {
    int64_t first = 0;
    int64_t length = 0;
};
inline bool in_span(const ByteSpan& span, int64_t offset) {
    return offset >= span.first && offset - span.first < span.length;
}

// Another file whose bytes the page is compared with, byte for byte: while
// one is open, its bytes at the offsets of the page on screen, kept with
// that file's document; nullptr while none is.
struct Comparison {
    const PageBuffer* page = nullptr;
};

// What the painter last drew of the view, so that the next pass paints only
// the cells whose look may have changed, and the title line only when its
// texts did.
struct Painted {
    int64_t cursor_offset = 0;
    int64_t page_start = 0;
    bool plain = true;  // nothing but the cursor stood out from the page
    Selection selection;
    ByteSpan match;
    bool comparing = false;
    const char* left_text = nullptr;  // the busy sign or the notice's kind; nullptr none
    int64_t notice_length = 0;
    const char* mode = nullptr;  // " Typing ", " Read-only "; nullptr none
    int differing = -1;          // the page's bytes that differ, as the title says; -1 nothing said
};

// The title line's notice of the selection or of the bytes copied: made by
// the key that started it, it lasts until a key does something else.
enum class Notice : uint8_t { none, selected, copied };

struct ViewState {
    // The file it shows, read and written through document/; another view
    // may show another document beside it.
    Document* document = nullptr;
    int64_t cursor_offset = 0;
    int32_t cursor_row = 0;
    int32_t cursor_col = 0;
    // The cursor before the last move and the cell it left: set at
    // start-up, then written by the key loop alone, from what each command
    // says it changed (viewer/command.h). The painter works from the view
    // and from what it drew (painted).
    int64_t prev_offset = 0;
    int32_t prev_row = 0;
    int32_t prev_col = 0;
    int64_t line_number = 0;
    // The offset of the page's first byte: a whole number of pages from the
    // file's start, until a resize shifts it by rows to keep the cursor's
    // row; always a whole number of rows.
    int64_t page_start = 0;
    PageBuffer page;
    int16_t pane = 0;          // 0 hexadecimal pane, 1 character pane
    int16_t page_redrawn = 1;  // 1: the last command drew the page or left the cursor; 0: prev_* was left
    int16_t no_changes = 1;    // 0 exactly when the journal holds a record
    bool typing = false;       // typing mode: characters type over the bytes
    int16_t half_digit = -1;   // the first digit typed of a byte, 0 to 15; -1 none
    uint16_t key = 0;          // the key code that runs the present command
    Selection selection;
    // The search match the cursor stands on, drawn whole in its look; it
    // ends when the cursor leaves it.
    ByteSpan match;
    Comparison comparison;
    // The page must be drawn whole: it was read again or changed under the
    // cells on screen. Set by the commands, cleared by the painter.
    bool page_stale = false;
    // The page cells from first to last (page indices) hold bytes written
    // since the painter drew them; none when last < first.
    int32_t written_first = 0;
    int32_t written_last = -1;
    // The title line's busy sign ("Writing ..."), shown before any notice
    // while it is set; nullptr none.
    const char* busy = nullptr;
    Notice notice = Notice::none;
    Painted painted;
};
