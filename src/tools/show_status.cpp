// show_status: F4 shows where the cursor stands and whether the file changed.
#include <cstdint>

#include "console/console.h"
#include "screen/informing_window.h"
#include "viewer/commands.h"

namespace {

constexpr Window status_window{12, 10, 69, 16, "Status", colour::window};

struct Label {
    int row, col;
    const char* text;
};

const Label labels[] = {
    {1, 13, "Hex       Dec"},
    {2, 2, "Offset  - "},
    {3, 2, "Line No - "},
    {4, 2, "Page No - "},
};

// The right-hand labels, and their figures 15 columns on. "Read-only" is
// longer than "Yes": the column then starts further left to stay inside the
// frame.
int right_column(const OpenFiles& files) {
    return files.read_only ? 32 : 35;
}

const char* changed_text(const Session& session) {
    if (session.files.read_only) return "Read-only";
    return session.view.no_changes == 0 ? "Yes" : "No";
}

// Computed in double and kept in single precision, like the scroll marker.
// A one-byte file has its cursor on the last byte, hence 100.
float percent_of_file(int32_t offset, int32_t size) {
    if (size <= 1) return 100.0f;
    return static_cast<float>(offset * 100.0 / (size - 1));
}

void show_figure(int row, int32_t value) {
    status_window.move_to(row, 12);
    con_print("%06lx   %08ld", static_cast<long>(value), static_cast<long>(value));
}

void show_figures(const Session& session) {
    const ViewState& view = session.view;
    set_attr(colour::window);
    show_figure(2, view.cursor_offset);
    show_figure(3, view.line_number);
    show_figure(4, view.page_number);
    int figure_col = right_column(session.files) + 15;
    status_window.move_to(2, figure_col);
    con_print("%.2f", percent_of_file(view.cursor_offset, session.files.file_size));
    status_window.move_to(3, figure_col);
    con_print("%s", changed_text(session));
}

}  // namespace

Next show_status(Session& session) {
    open_informing_window(status_window);
    set_attr(colour::window_dim);
    for (const Label& label : labels) status_window.put(label.row, label.col, label.text);
    status_window.put(2, right_column(session.files), "Percent      - ");
    status_window.put(3, right_column(session.files), "File changed - ");
    show_figures(session);
    close_on_enter(status_window);
    return Next::stay;
}
