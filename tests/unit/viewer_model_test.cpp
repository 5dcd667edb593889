// Random key sequences on random file sizes, checked after every key against
// a plain model of where each key lands and against what the file holds.
#include <gtest/gtest.h>

#include <random>

#include "console/console.h"
#include "console/keys.h"
#include "support/fixture.h"
#include "support/view_checks.h"
#include "viewer/key_loop.h"
#include "viewer/movement.h"

namespace {

// Where the cursor should be, from nothing but the offset and the size.
struct Model {
    // Never zero: press_model takes size - 1 as the last offset, and the test draws a start offset
    // modulo the size.
    int32_t size = 1;
    int32_t offset = 0;
    int pane = 0;
    // Stays 1 until a key moves within the page, so F1 or an unbound key pressed first still
    // expects page_redrawn to be 1.
    int redrawn = 1;
};

// Moves the model; true when the key should beep.
bool press_model(Model& model, uint16_t code) {
    int32_t last = model.size - 1;
    int32_t from = model.offset;
    // -1 marks a refused move; it cannot clash with a real target, since offsets start at 0.
    int32_t to = -1;
    switch (code) {
        case key::right: to = from < last ? from + 1 : -1; break;
        case key::left: to = from > 0 ? from - 1 : -1; break;
        case key::up: to = from >= 16 ? from - 16 : -1; break;
        // Without a full row below, the cursor drops to the last byte, unless it is already in the
        // last row. With size 20, offset 5 goes to 19, while offset 17 beeps.
        case key::down: to = from + 16 <= last ? from + 16 : from / 16 == last / 16 ? -1 : last; break;
        case key::page_up: to = from >= 256 ? from - 256 : -1; break;
        // Same rule as down, by pages of 256: with size 300, offset 100 lands on 299 and offset
        // 260 beeps.
        case key::page_down:
            to = from + 256 <= last ? from + 256 : from / 256 == last / 256 ? -1 : last;
            break;
        case key::home: to = from != 0 ? 0 : -1; break;
        case key::end: to = from != last ? last : -1; break;
        // Returns before the code below, so the offset and redrawn keep what the previous key
        // left.
        case key::f1: model.pane = 1 - model.pane; return false;
        default: return true;  // unbound: nothing changes, page_redrawn included
    }
    // A refused movement key still sets redrawn to 1, unlike an unbound key, which leaves it
    // alone.
    if (to < 0) {
        model.redrawn = 1;
        return true;
    }
    // Only a change of page counts as a redraw: 255 to 256 gives 1, 256 to 257 gives 0.
    model.redrawn = to / 256 == from / 256 ? 0 : 1;
    model.offset = to;
    return false;
}

std::string invariant_fault(const ViewState& view, int32_t size) {
    // Computed early but relied on only once row and column are known to be 0 to 15, which keeps
    // it within 0 to 255.
    int index = 16 * view.cursor_row + view.cursor_col;
    if (view.cursor_offset < 0 || view.cursor_offset > size - 1) return "cursor_offset outside the file";
    if (view.cursor_row < 0 || view.cursor_row > 15 || view.cursor_col < 0 || view.cursor_col > 15)
        return "cursor cell outside the page";
    if (view.cursor_offset != view.page_start + index) return "offset, page, row and column disagree";
    if (view.line_number != view.cursor_offset / 16) return "line_number wrong";
    if (view.page_start / 256 != view.cursor_offset / 256) return "page_start wrong";
    if (index >= view.page.count) return "cursor past the page count";
    return "";
}

// Cells that no key may change once the first screen is up.
bool is_fixed_cell(int col, int row) {
    if (row == 2) return !(col >= 10 && col <= 15) && !(col >= 19 && col <= 26);
    // The two gaps are the pane titles, whose colours follow the pane; titles_fault checks these
    // same cells.
    if (row == 4) return !(col >= 13 && col <= 23) && !(col >= 64 && col <= 68);
    // Sixteen rows for a 256-byte page. Columns 12 to 59 give three cells to each of a row's 16
    // bytes, and 63 to 78 give one.
    if (row >= 5 && row <= 20) {
        // Column 2 may change on rows 6 to 19, but its two end cells must stay.
        if (col == 2) return row == 5 || row == 20;
        return !(col >= 3 && col <= 8) && !(col >= 12 && col <= 59) && !(col >= 63 && col <= 78);
    }
    return true;
}

std::string fixed_cells_fault(const Screen& first) {
    // Screen coordinates count from 1, so both loops include the upper bound.
    for (int row = 1; row <= first.rows; ++row)
        for (int col = 1; col <= first.columns; ++col)
            if (is_fixed_cell(col, row) && !(first.at(col, row) == console_screen().at(col, row)))
                return "fixed cell (" + std::to_string(col) + "," + std::to_string(row) + ") changed";
    return "";
}

std::string titles_fault(int pane) {
    // Pane 0 is the hexadecimal one: exactly one title carries the active colour at a time.
    for (int col = 13; col <= 23; ++col)
        if (attr_at(col, 4) != (pane == 0 ? colour::pane_title : colour::inactive_pane_title))
            return "hexadecimal title colour";
    for (int col = 64; col <= 68; ++col)
        if (attr_at(col, 4) != (pane == 0 ? colour::inactive_pane_title : colour::pane_title))
            return "ascii title colour";
    if (screen_text(13, 4, 11) != "Hexadecimal" || screen_text(64, 4, 5) != "Ascii") return "title text";
    return "";
}

int32_t random_size(std::mt19937& generator) {
    // Sizes on either side of a row (16), a page (256) and two pages (512), plus 51200, which is
    // exactly 200 pages.
    static const int32_t edges[] = {1, 2, 15, 16, 17, 255, 256, 257, 511, 512, 513, 51199, 51200};
    // A quarter of the draws take an edge size, a quarter stay within 600 bytes, and half range
    // over 1 to 51200.
    switch (generator() % 4) {
        case 0: return edges[generator() % std::size(edges)];
        case 1: return 1 + static_cast<int32_t>(generator() % 600);
        default: return 1 + static_cast<int32_t>(generator() % 51200);
    }
}

uint16_t random_key(std::mt19937& generator) {
    // The arrow and page keys appear twice, so each is drawn twice as often as the others. The
    // last four entries have no case in press_model and must beep.
    static const uint16_t keys_to_press[] = {
        key::right, key::left, key::up,   key::down,     key::page_up,   key::page_down, key::right,
        key::left,  key::up,   key::down, key::page_up,  key::page_down, key::home,      key::end,
        key::f1,    key::f10,  0x1E61,    key::shift_f1, key::unbound,
    };
    return keys_to_press[generator() % std::size(keys_to_press)];
}

class ViewerModel : public SessionTest {
   protected:
    // The first fault after one key, or "".
    std::string fault_after_key(const Model& model, const std::vector<uint8_t>& file, const Screen& first) {
        const ViewState& view = session.view;
        // Each later check runs only while fault is empty, so the message names the first thing
        // that broke. The view's own consistency comes first, before it is compared with the
        // model, the file and the screen.
        std::string fault = invariant_fault(view, model.size);
        if (fault.empty() && view.cursor_offset != model.offset)
            fault = "cursor on " + std::to_string(view.cursor_offset) + ", expected " +
                    std::to_string(model.offset);
        if (fault.empty() && view.pane != model.pane) fault = "pane";
        if (fault.empty() && view.page_redrawn != model.redrawn) fault = "page_redrawn";
        if (fault.empty()) fault = page_mismatch(file, view);
        if (fault.empty()) fault = position_mismatch(view.cursor_offset, model.size);
        if (fault.empty()) fault = titles_fault(model.pane);
        if (fault.empty()) fault = fixed_cells_fault(first);
        if (fault.empty() && (console_screen().cursor_col != 79 || console_screen().cursor_row != 25))
            fault = "console cursor not parked";
        return fault;
    }
};

}  // namespace

TEST_F(ViewerModel, RandomSessionsKeepTheViewAndTheScreenRight) {
    // The fixed seed repeats the same run each time. Sizes, bytes, starts and keys share this
    // generator, so one extra draw changes everything after it.
    std::mt19937 generator(20240611);
    for (int sequence = 0; sequence < 300; ++sequence) {
        Model model;
        model.size = random_size(generator);
        std::vector<uint8_t> file = random_bytes(model.size, generator());
        // All 300 sessions share one fixture object, so the cleanup gtest would run once after the
        // test is run by hand before each file is opened.
        TearDown();
        session = Session{};
        keys.tones.clear();
        open(file);
        ASSERT_TRUE(run());
        // A copy, so later keys cannot alter the reference that fixed_cells_fault compares with.
        Screen first = console_screen();
        std::string trace =
            "sequence " + std::to_string(sequence) + ", size " + std::to_string(model.size) + ":";
        if (generator() % 2) {  // start somewhere inside, as a jump would
            int32_t start = static_cast<int32_t>(generator() % model.size);
            // Taken before the view moves, since it records the cursor being left.
            CursorBefore before = cursor_before(session.view);
            keep_repaint(session.view, before, view_at(session, start));
            // The session opens at offset 0, so only a start outside page 0 counts as a redraw.
            model.redrawn = start / 256 == 0 ? 0 : 1;
            model.offset = start;
            trace += " from " + std::to_string(start);
            ASSERT_TRUE(run());
            ASSERT_EQ(fault_after_key(model, file, first), "") << trace;
        }
        for (int step = 0; step < 40; ++step) {
            uint16_t code = random_key(generator);
            // A space, four hex digits and the terminator need 6 bytes; a 16-bit code never takes
            // more digits.
            char name[8];
            snprintf(name, sizeof name, " %04x", code);
            trace += name;
            // Tones pile up over the session, so the count before the key is subtracted to find
            // what this key sounded: one tone if refused, none otherwise.
            size_t tones_before = keys.tones.size();
            bool beeps = press_model(model, code);
            keys.press(code);
            ASSERT_TRUE(run()) << trace;
            ASSERT_EQ(keys.tones.size() - tones_before, beeps ? 1u : 0u) << trace;
            ASSERT_EQ(fault_after_key(model, file, first), "") << trace;
        }
    }
}
