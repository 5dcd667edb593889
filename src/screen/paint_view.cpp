// paint_view: every byte cell painted in the look cell_look gives it, and
// only the cells that may have changed since the last pass.
#include "screen/paint_view.h"

#include <algorithm>

#include "console/colours.h"
#include "console/console.h"
#include "screen/cell_look.h"
#include "screen/main_screen.h"
#include "screen/page_geometry.h"
#include "screen/show_page.h"
#include "screen/title_line.h"

namespace {

int bytes_per_page() {
    return page_geometry().bytes_per_page;
}

// The byte at page index `index` in both its cells, in the current
// attribute; blank past the bytes read.
void show_index_cells(const ViewState& view, int index) {
    int per_row = page_geometry().bytes_per_row;
    int col = index % per_row, row = index / per_row;
    if (index < view.page.count)
        show_byte_cells(col, row, view.page.data[index]);
    else
        show_blank_cells(col, row);
}

// In the look cell_look gives it; on a plain page only the cursor's
// differs, and needs no asking.
void paint_cell(const ViewState& view, int index) {
    bool plain = page_is_plain(view) && index < view.page.count;
    set_attr(plain ? (index == cursor_index(view) ? colour::cursor : colour::page)
                   : look_colour(cell_look(view, index)));
    show_index_cells(view, index);
}

// The cells of the offsets first to last that stand on the page.
void paint_offsets(const ViewState& view, int64_t first, int64_t last) {
    int64_t start = view.page_start;
    first = std::max(first, start);
    last = std::min(last, start + bytes_per_page() - 1);
    for (int64_t offset = first; offset <= last; ++offset) paint_cell(view, static_cast<int>(offset - start));
}

// The cursor's cells, in the current attribute.
void paint_cursor_cell(const ViewState& view) {
    int index = cursor_index(view);
    if (index < view.page.count)
        show_byte_cells(view.cursor_col, view.cursor_row, view.page.data[index]);
    else
        show_blank_cells(view.cursor_col, view.cursor_row);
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
    // A selection is painted whole by keep_painted's pass, which also keeps
    // the cursor that made its other end.
    paint_moved_span(view, was.active, selection_first(was, painted.cursor_offset),
                     selection_last(was, painted.cursor_offset), is.active,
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

// The commonest pass, a move within a page that shows nothing but the
// cursor before and after: the cell left and the cursor's, which also
// cover a byte typed or edited there; it runs at every key, so it asks no
// look.
bool paint_plain_move(ViewState& view) {
    Painted& painted = view.painted;
    int64_t left = painted.cursor_offset - view.page_start;
    bool written_here = view.written_first > view.written_last ||
                        (view.written_first == view.written_last &&
                         (view.written_first == left || view.written_first == cursor_index(view)));
    if (view.page_stale || !painted.plain || !page_is_plain(view) || !written_here || left < 0 ||
        left >= bytes_per_page())
        return false;
    if (left != cursor_index(view)) {
        set_attr(colour::page);
        show_index_cells(view, static_cast<int>(left));
    }
    set_attr(colour::cursor);
    paint_cursor_cell(view);
    return true;
}

void paint_page_cells(ViewState& view) {
    const Painted& painted = view.painted;
    // A comparison opened or closed changes the look of any cell.
    if (view.page_stale || painted.page_start != view.page_start ||
        painted.comparing != (view.comparison.page != nullptr)) {
        show_page(view);
        return;
    }
    int64_t start = view.page_start;
    // The cell the cursor left, when it is on this page; the cursor's own
    // is painted below in any case.
    // A cell written is painted once, with the rest written.
    int64_t left = painted.cursor_offset - start;
    bool left_written = left >= view.written_first && left <= view.written_last;
    if (painted.cursor_offset != view.cursor_offset && left >= 0 && left < bytes_per_page() && !left_written)
        paint_cell(view, static_cast<int>(left));
    if (view.written_first <= view.written_last)
        paint_offsets(view, start + view.written_first, start + view.written_last);
    paint_moved_selection(view);
    paint_moved_match(view);
    set_attr(colour::cursor);
    paint_cursor_cell(view);
}

// A blank in the parked colour under the cursor: this runs at every key,
// so one glyph is put, and the cursor moved back onto it.
void put_parked_cursor() {
    const PageGeometry& geometry = page_geometry();
    set_attr(colour::parked_cursor);
    put_glyph(geometry.park_col, geometry.park_row, ' ');
    park_cursor();
}

void keep_painted(ViewState& view) {
    Painted& painted = view.painted;
    painted.cursor_offset = view.cursor_offset;
    painted.page_start = view.page_start;
    painted.plain = page_is_plain(view);
    painted.selection = view.selection;
    painted.match = view.match;
    painted.comparing = view.comparison.page != nullptr;
    view.page_stale = false;
    view.written_first = 0;
    view.written_last = -1;
}

}  // namespace

void paint_view(Session& session) {
    ViewState& view = session.view;
    bool plain = paint_plain_move(view);
    if (!plain) paint_page_cells(view);
    paint_half_digit(view);
    if (view.painted.cursor_offset != view.cursor_offset)
        update_position(view.cursor_offset, view.painted.cursor_offset, session.view.document->size);
    if (!title_line_unchanged(session, view.painted)) show_title_line(session, view.painted);
    if (plain) {
        view.painted.cursor_offset = view.cursor_offset;
        view.written_last = -1;
    } else {
        keep_painted(view);
    }
    KeptWindow& kept = session.kept_window;
    if (kept.show && !kept.shown) {
        kept.show(session);
        kept.shown = true;
    }
    put_parked_cursor();
}

void close_kept_window(Session& session) {
    hide_kept_window(session);
    session.kept_window = {};
}
