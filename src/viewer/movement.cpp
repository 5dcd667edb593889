// The eight movement keys. Pages always start at a multiple of 256, so a
// move off the page turns a whole page rather than scrolling a line.
#include "viewer/movement.h"

#include "screen/main_screen.h"
#include "screen/show_page.h"
#include "screen/window.h"

namespace {

int32_t last_offset(const Session& session) {
    return session.files.file_size - 1;
}

int32_t window_start(const ViewState& view) {
    return 256 * view.page_number;
}

void leave_cell(ViewState& view) {
    view.prev_col = view.cursor_col;
    view.prev_row = view.cursor_row;
    view.prev_offset = view.cursor_offset;
}

// The end of a move that stayed on the page: the loop head repaints the cell left.
Next moved_within_page(Session& session) {
    update_position(session.view.cursor_offset, session.view.prev_offset, session.files.file_size);
    session.view.page_redrawn = 0;
    return Next::stay;
}

// The end of a move that turned the page, already loaded.
Next moved_to_new_page(Session& session) {
    ViewState& view = session.view;
    show_page(view.page.count, view.cursor_offset, view.page.data, view.cursor_col, view.cursor_row);
    update_position(view.cursor_offset, view.prev_offset, session.files.file_size);
    view.page_redrawn = 1;
    return Next::stay;
}

Next refuse(Session& session) {
    beep(20);
    session.view.page_redrawn = 1;
    return Next::stay;
}

}  // namespace

bool move_right(Session& session) {
    ViewState& view = session.view;
    if (view.cursor_offset >= last_offset(session)) {
        view.page_redrawn = 1;
        return false;
    }
    if (cursor_index(view) == 255) {
        load_page(session, view.cursor_offset + 1);
        view.cursor_row = 0;
        view.cursor_col = 0;
        view.prev_offset = view.cursor_offset;
        view.cursor_offset += 1;
        view.line_number += 1;
        view.page_number += 1;
        moved_to_new_page(session);
        return true;
    }
    leave_cell(view);
    if (++view.cursor_col > 15) {
        view.cursor_col = 0;
        view.cursor_row += 1;
        view.line_number += 1;
    }
    view.cursor_offset += 1;
    moved_within_page(session);
    return true;
}

Next move_right_key(Session& session) {
    if (!move_right(session)) beep(20);
    return Next::stay;
}

Next move_left_key(Session& session) {
    ViewState& view = session.view;
    if (view.cursor_offset == 0) return refuse(session);
    if (cursor_index(view) == 0) {
        load_page(session, view.cursor_offset - 256);
        view.prev_offset = view.cursor_offset;
        view.cursor_offset -= 1;
        view.cursor_row = 15;
        view.cursor_col = 15;
        view.line_number -= 1;
        view.page_number -= 1;
        return moved_to_new_page(session);
    }
    leave_cell(view);
    if (--view.cursor_col < 0) {
        view.cursor_col = 15;
        view.cursor_row -= 1;
        view.line_number -= 1;
    }
    view.cursor_offset -= 1;
    return moved_within_page(session);
}

Next move_up_key(Session& session) {
    ViewState& view = session.view;
    if (view.cursor_offset < 16) return refuse(session);
    if (view.cursor_row == 0) {
        load_page(session, window_start(view) - 256);
        view.prev_offset = view.cursor_offset;
        view.cursor_offset -= 16;
        view.cursor_row = 15;
        view.line_number -= 1;
        view.page_number -= 1;
        return moved_to_new_page(session);
    }
    leave_cell(view);
    view.cursor_row -= 1;
    view.line_number -= 1;
    view.cursor_offset -= 16;
    return moved_within_page(session);
}

Next move_down_key(Session& session) {
    ViewState& view = session.view;
    int32_t last = last_offset(session);
    bool full_line_below = view.cursor_offset + 16 <= last;
    if (!full_line_below && last / 16 == view.line_number) return refuse(session);
    // Below is either a line that holds the cursor's column, or the short
    // last line, where the cursor lands on the last byte.
    int32_t target = full_line_below ? view.cursor_offset + 16 : last;
    if (view.cursor_row == 15) {
        load_page(session, window_start(view) + 256);
        view.prev_offset = view.cursor_offset;
        view.cursor_offset = target;
        view.line_number += 1;
        view.page_number += 1;
        view.cursor_row = 0;
        view.cursor_col = target - 16 * view.line_number;
        return moved_to_new_page(session);
    }
    leave_cell(view);
    view.cursor_row += 1;
    view.line_number += 1;
    view.cursor_offset = target;
    view.cursor_col = target - 16 * view.line_number;
    return moved_within_page(session);
}

Next page_up_key(Session& session) {
    ViewState& view = session.view;
    if (view.page_number == 0) return refuse(session);
    load_page(session, window_start(view) - 256);
    view.prev_offset = view.cursor_offset;
    view.cursor_offset -= 256;
    view.line_number -= 16;
    view.page_number -= 1;
    return moved_to_new_page(session);
}

Next page_down_key(Session& session) {
    ViewState& view = session.view;
    int32_t last = last_offset(session);
    if (view.cursor_offset + 256 <= last) {
        load_page(session, window_start(view) + 256);
        view.prev_offset = view.cursor_offset;
        view.cursor_offset += 256;
        view.line_number += 16;
        view.page_number += 1;
        return moved_to_new_page(session);
    }
    if (last / 256 == view.page_number) return refuse(session);
    load_page(session, window_start(view) + 256);
    view.prev_offset = view.cursor_offset;
    view.cursor_offset = last;
    view.line_number = last / 16;
    view.page_number += 1;
    view.cursor_row = view.line_number - 16 * view.page_number;
    view.cursor_col = last - 16 * view.line_number;
    return moved_to_new_page(session);
}

void view_at(Session& session, int32_t offset) {
    ViewState& view = session.view;
    leave_cell(view);
    int32_t page = offset / 256;
    view.page_redrawn = page == view.page_number ? 0 : 1;
    view.page_number = page;
    view.line_number = offset / 16;
    view.cursor_offset = offset;
    view.cursor_row = (offset - 256 * page) / 16;
    view.cursor_col = offset - 256 * page - 16 * view.cursor_row;
    load_page(session, 256 * page);
    show_page(view.page.count, view.cursor_offset, view.page.data, view.cursor_col, view.cursor_row);
    update_position(view.cursor_offset, view.prev_offset, session.files.file_size);
}

Next home_key(Session& session) {
    if (session.view.cursor_offset == 0) return refuse(session);
    view_at(session, 0);
    return Next::stay;
}

Next end_key(Session& session) {
    int32_t last = last_offset(session);
    if (session.view.cursor_offset == last) return refuse(session);
    view_at(session, last);
    return Next::stay;
}
