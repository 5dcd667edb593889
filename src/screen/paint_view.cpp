// paint_view: every byte cell painted in the look cell_look gives it, and
// only the cells that may have changed since the last pass.
#include "screen/paint_view.h"

#include <algorithm>

#include "console/colours.h"
#include "console/console.h"
#include "screen/cell_look.h"
#include "screen/main_screen.h"
#include "screen/show_page.h"
#include "screen/title_line.h"

namespace {

int64_t page_start(const ViewState& view) {
    return int64_t{page_size} * view.page_number;
}

void paint_cell(const ViewState& view, int index) {
    set_attr(look_colour(cell_look(view, index)));
    if (index < view.page.count)
        show_byte_cells(index / 16, index % 16, view.page.data[index]);
    else
        show_blank_cells(index / 16, index % 16);
}

// The cells of the offsets first to last that stand on the page.
void paint_offsets(const ViewState& view, int64_t first, int64_t last) {
    int64_t start = page_start(view);
    first = std::max(first, start);
    last = std::min(last, start + page_size - 1);
    for (int64_t offset = first; offset <= last; ++offset) paint_cell(view, static_cast<int>(offset - start));
}

// Where a span's look began or ended, between what was painted and what is.
void paint_moved_span(const ViewState& view, bool was, int64_t was_first, int64_t was_last, bool is,
                      int64_t first, int64_t last) {
    if (!was && !is) return;
    if (!was || !is) {
        if (was) paint_offsets(view, was_first, was_last);
        if (is) paint_offsets(view, first, last);
        return;
    }
    paint_offsets(view, std::min(was_first, first), std::max(was_first, first));
    paint_offsets(view, std::min(was_last, last), std::max(was_last, last));
}

void paint_moved_selection(const ViewState& view) {
    const Painted& painted = view.painted;
    const Selection &was = painted.selection, &is = view.selection;
    if (!was.active && !is.active) return;
    paint_moved_span(view, was.active, selection_first(was, painted.selection_cursor),
                     selection_last(was, painted.selection_cursor), is.active,
                     selection_first(is, view.cursor_offset), selection_last(is, view.cursor_offset));
}

void paint_moved_match(const ViewState& view) {
    const ByteSpan &was = view.painted.match, &is = view.match;
    if (was.length == 0 && is.length == 0) return;
    paint_moved_span(view, was.length > 0, was.first, was.first + was.length - 1, is.length > 0, is.first,
                     is.first + is.length - 1);
}

// The first digit of a byte typed in typing mode, over the cursor's cell.
void paint_half_digit(const ViewState& view) {
    if (view.half_digit < 0) return;
    set_attr(colour::edit_field);
    move_to(hex_cell_col(view.cursor_col), page_cell_row(view.cursor_row));
    con_print("%x ", view.half_digit);
}

void paint_page_cells(ViewState& view) {
    const Painted& painted = view.painted;
    // A comparison opened or closed changes the look of any cell.
    bool same_page = painted.cursor_offset / page_size == view.page_number;
    if (view.page_stale || !same_page || painted.comparing != view.comparison.open) {
        show_page(view);
        return;
    }
    int64_t start = page_start(view);
    // The cell the cursor left, when it is on this page; the cursor's own
    // is painted below in any case.
    int64_t left = painted.cursor_offset - start;
    if (painted.cursor_offset != view.cursor_offset && left >= 0 && left < page_size)
        paint_cell(view, static_cast<int>(left));
    if (view.written_first <= view.written_last)
        paint_offsets(view, start + view.written_first, start + view.written_last);
    paint_moved_selection(view);
    paint_moved_match(view);
    paint_cell(view, cursor_index(view));
}

void keep_painted(ViewState& view) {
    Painted& painted = view.painted;
    painted.cursor_offset = view.cursor_offset;
    painted.selection = view.selection;
    painted.selection_cursor = view.cursor_offset;
    painted.match = view.match;
    painted.comparing = view.comparison.open;
    view.page_stale = false;
    view.written_first = 0;
    view.written_last = -1;
}

}  // namespace

void paint_view(Session& session) {
    ViewState& view = session.view;
    paint_page_cells(view);
    paint_half_digit(view);
    if (view.painted.cursor_offset != view.cursor_offset)
        update_position(view.cursor_offset, view.painted.cursor_offset, session.files.file_size);
    show_title_line(session, view.painted);
    keep_painted(view);
    KeptWindow& kept = session.kept_window;
    if (kept.show && !kept.shown) {
        kept.show(session);
        kept.shown = true;
    }
    park_cursor();
}

void hide_kept_window(Session& session) {
    KeptWindow& kept = session.kept_window;
    if (!kept.shown) return;
    kept.hide(session);
    kept.shown = false;
}

void close_kept_window(Session& session) {
    hide_kept_window(session);
    session.kept_window = {};
}

void park_cursor() {
    set_attr(colour::parked_cursor);
    move_to(79, 25);
    // Written, not formatted: this runs at every key.
    con_write(" \b", 2);
}
