// select_file: tries the given name, then asks in the "Load a file" window
// until a usable target is open or the user gives up with ESC.
#include "lifecycle/select_file.h"

#include <cstring>

#include "console/colours.h"
#include "console/console.h"
#include "screen/field.h"
#include "screen/main_screen.h"
#include "screen/window.h"

namespace {

// The window's geometry, used both to draw it and to place the cursor.
constexpr Window file_window{4, 10, 77, 16, "Load a file", colour::file_window};
constexpr int field_col = 7, field_row = 2;
constexpr int message_row = 5, message_blank_col = 26, message_blank_length = 20;

void draw_window(const Document& document) {
    draw_background();
    if (document.read_only) show_read_only_mark();
    file_window.open();
    file_window.put_legend("ESC quit");
    file_window.put(field_row, 2, "File");
}

constexpr Field name_field{
    .col = file_window.screen_col(field_col),
    .row = file_window.screen_row(field_row),
    .width = name_field_length + 1,
    .limit = name_field_length,
    .accept = accept_text,
    .colour = colour::field,
};

void show_message(const char* message) {
    if (!*message) return;
    set_attr(colour::file_window);
    file_window.move_to(message_row, message_blank_col);
    con_print("%*s", message_blank_length, "");
    set_attr(colour::file_message);
    // Centred on the screen, as the window is.
    int length = static_cast<int>(strlen(message));
    file_window.put(message_row, (file_window.width() - 1 - length) / 2, message);
}

// Reads a new name into typed_name, in an empty field; false on ESC.
bool edit_name(std::string& typed_name) {
    FieldText typed;
    clear_field(name_field, typed);
    FieldEnd end = read_field(name_field, typed);
    typed_name.assign(typed.text, typed.length);
    return end == FieldEnd::entered;
}

}  // namespace

const char* target_check_message(TargetCheck check) {
    switch (check) {
        case TargetCheck::accepted: return "";
        case TargetCheck::too_small: return "File is too small";
        case TargetCheck::too_large: return "File is too large";
        case TargetCheck::read_only: return "File is read-only";
        case TargetCheck::in_use: return "File is in use";
        case TargetCheck::not_found: break;
    }
    return "File not found";
}

bool select_file(std::string& typed_name, int64_t largest_size, Document& document) {
    bool window_shown = false;
    for (;;) {
        const char* message = "";
        if (!typed_name.empty()) {
            TargetCheck check = open_target(typed_name, largest_size, document);
            if (check == TargetCheck::accepted) {
                document.accepted_path = typed_name;
                return true;
            }
            message = target_check_message(check);
        }
        if (!window_shown) draw_window(document);
        window_shown = true;
        show_message(message);
        if (!edit_name(typed_name)) {
            document.accepted_path.clear();
            return false;
        }
    }
}
