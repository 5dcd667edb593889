// The checks that say what differs: cells, pages, positions and view states.
#include "support/view_checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

#include "console/console.h"
#include "screen/main_screen.h"

namespace {

// Compares the console's cells, the page buffer and the view state with what the file and offset
// call for, and describes what differs. The page and position checks work out each expected text
// and colour themselves and pass them to text_mismatch, which words a fault through cell_note.
// Their loops run only while the fault is empty, so the first one found is the one returned. The
// two difference functions collect every difference instead.
std::string cell_note(int col, int row, const char* what, int expected_char, int expected_attr) {
    const Cell& cell = console_screen().at(col, row);
    char note[160];
    snprintf(note, sizeof note, "%s at (%d,%d): expected char 0x%02X attr 0x%02X, found 0x%02X 0x%02X", what,
             col, row, expected_char, expected_attr, cell.character, cell.attribute);
    return note;
}

// The first cell of text at (col, row) that differs in character or attribute.
std::string text_mismatch(int col, int row, const std::string& text, uint8_t attr, const char* what) {
    for (size_t i = 0; i < text.size(); ++i) {
        const Cell& cell = console_screen().at(col + static_cast<int>(i), row);
        if (cell.character != static_cast<uint8_t>(text[i]) || cell.attribute != attr)
            return cell_note(col + static_cast<int>(i), row, what, static_cast<uint8_t>(text[i]), attr);
    }
    return "";
}

std::string hex2(uint8_t byte) {
    char text[3];
    snprintf(text, sizeof text, "%02x", byte);
    return text;
}

// Bytes 0x20 to 0x7F stand for themselves and the rest show as 0xFA: 0x41 gives 'A', 0x0A gives
// 0xFA.
std::string glyph(uint8_t byte) {
    return std::string(1, static_cast<char>(byte >= 0x20 && byte <= 0x7F ? byte : 0xFA));
}

std::string buffer_mismatch(const std::vector<uint8_t>& file, const ViewState& view, int32_t start,
                            int count) {
    // The count is compared first, as the loop below relies on it for how many bytes to check.
    if (view.page.count != count)
        return "page count " + std::to_string(view.page.count) + ", expected " + std::to_string(count);
    for (int i = 0; i < count; ++i)
        if (view.page.data[i] != file[start + i])
            return "page buffer byte " + std::to_string(i) + " is stale";
    return "";
}

}  // namespace

std::vector<uint8_t> random_bytes(size_t size, uint32_t seed) {
    std::mt19937 generator(seed);
    std::vector<uint8_t> bytes(size);
    // The standard fixes the sequence of mt19937, so a seed gives the same bytes on every run and
    // platform; the low 8 bits of each number are kept.
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(generator());
    return bytes;
}

std::string page_mismatch(const std::vector<uint8_t>& file, const ViewState& view) {
    int32_t start = view.page_start;
    // In a file of 300 bytes a page starting at 256 holds 44, and a start at or past the end gives
    // 0.
    int count = std::clamp(static_cast<int>(file.size()) - start, 0, 256);
    std::string fault = buffer_mismatch(file, view, start, count);
    // Row 16 makes this 256 or more, which no cell index from 0 to 255 equals, so no cell is
    // expected in the cursor colour.
    int cursor = 16 * view.cursor_row + view.cursor_col;
    for (int r = 0; r < 16 && fault.empty(); ++r) {
        char label[8] = "      ";
        // Rows past the end keep six blanks. With start 256 and count 44, row 2 is labelled 000120
        // and row 3 is blank.
        if (16 * r < count) snprintf(label, sizeof label, "%06X", static_cast<unsigned>(start + 16 * r));
        fault = text_mismatch(3, 5 + r, label, colour::page, "row label");
        for (int c = 0; c < 16 && fault.empty(); ++c) {
            int i = 16 * r + c;
            uint8_t attr = i == cursor ? colour::cursor : colour::page;
            bool valid = i < count;
            // Hexadecimal cells start every third column from 12 to 57, each followed by one
            // blank, and the characters fill columns 63 to 78. Cells past the end of the file must
            // be blank, yet still carry the cursor colour if the cursor is there.
            fault = text_mismatch(12 + 3 * c, 5 + r, valid ? hex2(file[start + i]) : "  ", attr, "hex cell");
            if (fault.empty())
                fault = text_mismatch(14 + 3 * c, 5 + r, " ", colour::page, "gap after hex cell");
            if (fault.empty())
                fault = text_mismatch(63 + c, 5 + r, valid ? glyph(file[start + i]) : " ", attr, "char cell");
        }
    }
    return fault;
}

std::string position_mismatch(int32_t offset, int32_t size) {
    char hex[8], decimal[12];
    // Offset 300 is expected as 00012c here and as 00000300 in the decimal field.
    snprintf(hex, sizeof hex, "%06lx", static_cast<long>(offset));
    snprintf(decimal, sizeof decimal, "%08ld", static_cast<long>(offset));
    std::string fault = text_mismatch(10, 2, hex, colour::header_value, "header offset");
    if (fault.empty()) fault = text_mismatch(19, 2, decimal, colour::header_value, "header offset");
    // 0 lies outside the track's rows 6 to 19, so every row is then expected to be plain track.
    int marker = size > 1 ? marker_row(offset, size) : 0;
    for (int row = 6; row <= 19 && fault.empty(); ++row)
        fault = text_mismatch(2, row, std::string(1, static_cast<char>(row == marker ? 0xFE : 0xB0)),
                              colour::scroll_bar, "scroll track");
    return fault;
}

std::string screen_differences(const Screen& before, const Screen& after) {
    std::string notes;
    // The grid of before sets the range of cells compared.
    for (int row = 1; row <= before.rows; ++row)
        for (int col = 1; col <= before.columns; ++col)
            if (!(before.at(col, row) == after.at(col, row)))
                notes += "(" + std::to_string(col) + "," + std::to_string(row) + ")";
    return notes;
}

std::string view_differences(const ViewState& a, const ViewState& b) {
    std::string notes;
    auto note = [&](const char* name, long x, long y) {
        // A cursor_row going from 2 to 3 adds "cursor_row 2->3 ".
        if (x != y) notes += std::string(name) + " " + std::to_string(x) + "->" + std::to_string(y) + " ";
    };
    note("cursor_offset", a.cursor_offset, b.cursor_offset);
    note("cursor_row", a.cursor_row, b.cursor_row);
    note("cursor_col", a.cursor_col, b.cursor_col);
    note("prev_offset", a.prev_offset, b.prev_offset);
    note("prev_row", a.prev_row, b.prev_row);
    note("prev_col", a.prev_col, b.prev_col);
    note("line_number", a.line_number, b.line_number);
    note("page_start", a.page_start, b.page_start);
    note("count", a.page.count, b.page.count);
    note("pane", a.pane, b.pane);
    note("page_redrawn", a.page_redrawn, b.page_redrawn);
    note("no_changes", a.no_changes, b.no_changes);
    note("typing", a.typing, b.typing);
    note("half_digit", a.half_digit, b.half_digit);
    // The data is compared as a whole, not just its first count bytes.
    if (a.page.data != b.page.data) notes += "page data";
    return notes;
}
