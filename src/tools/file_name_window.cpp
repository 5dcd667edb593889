// The file-name window of Ctrl+W and Ctrl+T, written once for drawing and
// for placing the field.
#include "tools/file_name_window.h"

#include "console/colours.h"
#include "console/console.h"
#include "console/type_ahead.h"
#include "screen/file_name_field.h"
#include "screen/window.h"

namespace {

// Rows and columns count within the window. "File" fills columns 2 to 5, so the field at 7 leaves
// one blank between.
constexpr int what_row = 2, field_row = 4, message_row = 6;
constexpr int label_col = 2, field_col = 7;

constexpr Window window_titled(const char* title) {
    return Window{4, 9, 77, 17, title, colour::file_window};
}

}  // namespace

void open_file_name_window(const char* title, const char* what) {
    Window window = window_titled(title);
    window.open();
    window.put_legend("ESC quit");
    window.put(label_col, what_row, what);
    window.put(label_col, field_row, "File");
}

// Enter leaves the window open, so that the caller can refuse the name in it and read again, or
// close it with close_file_name_window. On ESC name is left as it was.
bool read_file_name(const char* title, std::string& name) {
    Window window = window_titled(title);
    Field field = file_name_field(window, field_col, field_row);
    FieldText typed;
    clear_field(field, typed);
    FieldEnd end = read_field(field, typed);
    if (end == FieldEnd::left) {
        window.close();
        return false;
    }
    name.assign(typed.text, typed.length);
    return true;
}

void refuse_file_name(const char* title, const char* why) {
    Window window = window_titled(title);
    beep(20);
    set_attr(colour::file_window);
    // The row is blanked first, in the window's own colour, so that a short reason leaves no tail
    // of a longer one before it.
    window.blank_row(message_row);
    set_attr(colour::file_message);
    window.put_centred(message_row, why);
}

void close_file_name_window(const char* title) {
    window_titled(title).close();
}
