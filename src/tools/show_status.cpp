// show_status: F4 shows where the cursor stands and whether the file changed.
#include <cstdint>

#include "console/console.h"
#include "screen/informing_window.h"
#include "viewer/commands.h"

namespace {

constexpr Window status_window{12, 10, 69, 16, "Status", 2, 15};

struct Label {
    int col, row;
    const char* text;
};

const Label labels[] = {
    {25, 11, "Hex       Dec"},
    {14, 12, "Offset  - "},
    {14, 13, "Line No - "},
    {14, 14, "Page No - "},
};

// The right-hand labels, and their figures 15 columns on. "Read-only" is
// longer than "Yes": the column then starts further left to stay inside the
// frame.
int right_column(const OpenFiles& files) {
    return files.read_only ? 44 : 47;
}

const char* changed_text(const Session& session) {
    if (session.files.read_only) return "Read-only";
    return session.view.no_changes == 0 ? "Yes" : "No";
}

// Computed in double and kept in single precision, like the scroll marker.
// A one-byte file has its cursor on the last byte, hence 100.
float percent_of_file(int64_t offset, int64_t size) {
    if (size <= 1) return 100.0f;
    return static_cast<float>(offset * 100.0 / (size - 1));
}

void show_figure(int row, int64_t value) {
    move_to(24, row);
    con_print("%06lx   %08ld", static_cast<long>(value), static_cast<long>(value));
}

void show_figures(const Session& session) {
    const ViewState& view = session.view;
    set_attr(0x2F);
    show_figure(12, view.cursor_offset);
    show_figure(13, view.line_number);
    show_figure(14, view.page_number);
    int figure_col = right_column(session.files) + 15;
    move_to(figure_col, 12);
    con_print("%.2f", percent_of_file(view.cursor_offset, session.files.file_size));
    move_to(figure_col, 13);
    con_print("%s", changed_text(session));
}

}  // namespace

Next show_status(Session& session) {
    open_informing_window(status_window, 54);
    set_attr(0x28);
    for (const Label& label : labels) {
        move_to(label.col, label.row);
        con_print("%s", label.text);
    }
    move_to(right_column(session.files), 12);
    con_print("Percent      - ");
    move_to(right_column(session.files), 13);
    con_print("File changed - ");
    show_figures(session);
    close_on_enter(status_window);
    return Next::stay;
}
