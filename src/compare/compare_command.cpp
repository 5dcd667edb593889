// compare_command: Ctrl+O names a file to compare the file with; an empty
// name ends the comparison.
#include "compare/compare.h"
#include "console/colours.h"
#include "console/console.h"
#include "screen/file_name_field.h"
#include "screen/window.h"
#include "viewer/land_on.h"

namespace {

// The shape of the "Load a file" window, in the dialogs' green.
constexpr Window compare_window{4, 10, 77, 16, "Compare with", colour::window};
constexpr int field_col = 7, field_row = 2, hint_row = 3, message_row = 5;

// Made when asked: the window stands where the screen's size puts it.
Field name_field() {
    return file_name_field(compare_window, field_col, field_row, EmptyEnter::answers);
}

void open_compare_window(bool comparing) {
    compare_window.open();
    compare_window.put_legend("ESC quit");
    compare_window.put(2, field_row, "File");
    set_attr(colour::window_dim);
    compare_window.put(field_col, hint_row,
                       comparing ? "Enter with no name ends the comparison." : "Read only, never written.");
}

// Centred in the window, over the message before it.
void show_message(const char* message) {
    set_attr(colour::window);
    compare_window.blank_row(message_row);
    set_attr(colour::window_mark);
    compare_window.put_centred(message_row, message);
}

}  // namespace

Next compare_command(Session& session) {
    bool comparing = session.view.comparison.page != nullptr;
    open_compare_window(comparing);
    FieldText typed;
    for (;;) {
        clear_field(name_field(), typed);
        if (read_field(name_field(), typed) == FieldEnd::left) {
            compare_window.close();
            return Next::stay;
        }
        if (typed.length == 0) break;
        Document other;
        int error_number = 0;
        const char* refusal = open_other_file(std::string(typed.text, typed.length), other, error_number);
        if (!refusal) {
            begin_comparison(session, other);
            break;
        }
        show_message(refusal);
    }
    compare_window.close();
    if (typed.length == 0 && !comparing) return Next::stay;
    if (typed.length == 0) end_comparison(session);
    return show_page_from_file(session);
}
