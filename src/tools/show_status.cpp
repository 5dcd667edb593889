// show_status: F4 shows where the cursor stands and whether the file changed.
#include <cstdint>

#include "compare/difference_count.h"
#include "console/console.h"
#include "screen/informing_window.h"
#include "screen/page_geometry.h"
#include "screen/put_number.h"
#include "tools/tools.h"

namespace {

// Where the box and its columns stand, in the box's own columns: today's
// box for six hexadecimal and eight decimal digits, wider figures widening
// it about the same middle.
struct StatusLayout {
    Window window;
    int figure_col;   // the hexadecimal figures; the decimal ones follow
    int decimal_col;  // three blanks after them
    int right_col;    // "Percent" and "File changed"
};

StatusLayout status_layout(const Document& document) {
    const PageGeometry& geometry = page_geometry();
    int figures = geometry.hex_digits + 3 + geometry.decimal_digits;
    int width = 40 + figures;
    int left = centred_left(width);
    StatusLayout layout{{left, 10, left + width, 16, "Status", colour::window}, 12, 0, 0};
    layout.decimal_col = layout.figure_col + geometry.hex_digits + 3;
    // The right-hand labels have their figures 15 columns on. "Read-only" is
    // longer than "Yes": the column then starts further left to stay inside
    // the frame.
    layout.right_col = layout.figure_col + figures + (document.read_only ? 3 : 6);
    return layout;
}

const char* changed_text(const Session& session) {
    if (session.view.document->read_only) return "Read-only";
    return session.view.no_changes == 0 ? "Yes" : "No";
}

// Computed in double and kept in single precision, like the scroll marker.
// A one-byte file has its cursor on the last byte, hence 100.
float percent_of_file(int64_t offset, int64_t size) {
    if (size <= 1) return 100.0f;
    return static_cast<float>(offset * 100.0 / (size - 1));
}

// As the header writes the cursor's offset.
void show_figure(const StatusLayout& layout, int row, int64_t value) {
    const PageGeometry& geometry = page_geometry();
    layout.window.move_to(layout.figure_col, row);
    put_number(value, geometry.hex_digits, 16);
    con_write("   ", 3);
    put_number(value, geometry.decimal_digits, 10);
}

void show_figures(const Session& session, const StatusLayout& layout) {
    const ViewState& view = session.view;
    set_attr(colour::window);
    show_figure(layout, 2, view.cursor_offset);
    show_figure(layout, 3, view.line_number);
    show_figure(layout, 4, page_number(view));
    int figure_col = layout.right_col + 15;
    layout.window.move_to(figure_col, 2);
    con_print("%.2f", percent_of_file(view.cursor_offset, session.view.document->size));
    layout.window.move_to(figure_col, 3);
    con_print("%s", changed_text(session));
}

// While comparing, on the row below the figures: how many bytes differ in
// the whole file, once the searches for them have passed over all of it.
void show_difference_count(const Session& session, const StatusLayout& layout) {
    if (!session.view.comparison.page) return;
    set_attr(colour::window_dim);
    layout.window.put(2, 5, "Differ  - ");
    set_attr(colour::window);
    int64_t count = whole_difference_count(session);
    if (count >= 0)
        show_figure(layout, 5, count);
    else
        layout.window.put(layout.figure_col, 5, "not counted");
}

}  // namespace

Next show_status(Session& session) {
    StatusLayout layout = status_layout(*session.view.document);
    const Window& window = layout.window;
    open_informing_window(window);
    set_attr(colour::window_dim);
    static const char* const labels[] = {"Offset  - ", "Line No - ", "Page No - "};
    for (int i = 0; i < 3; ++i) window.put(2, 2 + i, labels[i]);
    window.move_to(layout.figure_col + 1, 1);
    con_print("Hex%*sDec", layout.decimal_col + 2 - (layout.figure_col + 4), "");
    window.put(layout.right_col, 2, "Percent      - ");
    window.put(layout.right_col, 3, "File changed - ");
    show_figures(session, layout);
    show_difference_count(session, layout);
    close_on_enter(window);
    return Next::stay;
}
