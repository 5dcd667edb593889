// select_file: tries the given name, then asks in the "Load a file" window
// until a usable target is open or the user gives up with ESC.
#include "lifecycle/select_file.h"

#include <cstring>

#include "console/colours.h"
#include "console/console.h"
#include "lifecycle/command_line.h"
#include "screen/file_name_field.h"
#include "screen/main_screen.h"
#include "screen/page_geometry.h"
#include "screen/title_line.h"
#include "screen/window.h"

namespace {

// The window's geometry, used both to draw it and to place the cursor.
constexpr Window file_window{4, 10, 77, 16, "Load a file", colour::file_window};
constexpr int field_col = 7, field_row = 2;
constexpr int message_row = 5, message_blank_col = 26, message_blank_length = 20;
// Above the message, where nothing else stands: how a file too large opens.
constexpr int hint_row = 4;

// The backdrop takes the whole terminal and the window stands over its
// middle, as over the page later.
void draw_backdrop(const Document& document) {
    choose_page_geometry(0);
    draw_background();
    show_first_title_mode(document.read_only);
}

void draw_window(const Document& document) {
    draw_backdrop(document);
    file_window.open();
    file_window.put_legend("ESC quit");
    file_window.put(2, field_row, "File");
}

// Where the window stands on this screen.
Field name_field() {
    return file_name_field(file_window, field_col, field_row);
}

// Centred on the screen, as the window is.
void put_centred(int row, const char* text) {
    int length = static_cast<int>(strlen(text));
    file_window.put((file_window.width() - 1 - length) / 2, row, text);
}

// The option that opens a larger file, or, past what it opens, its limit.
const char* large_hint(int64_t largest_size, int64_t refused_size) {
    if (largest_size < large_size_limit && refused_size <= large_size_limit)
        return "Start pemrod with --large to open a file of up to 1 TiB";
    return "--large opens a file of up to 1 TiB, and none larger";
}

void show_message(TargetCheck check, int64_t largest_size, const Document& document) {
    const char* message = target_check_message(check);
    if (!*message) return;
    set_attr(colour::file_window);
    file_window.blank_row(hint_row);
    file_window.move_to(message_blank_col, message_row);
    con_print("%*s", message_blank_length, "");
    set_attr(colour::file_message);
    if (check == TargetCheck::too_large)
        put_centred(hint_row, large_hint(largest_size, document.refused_size));
    put_centred(message_row, message);
}

// A resize draws the backdrop for the new size and puts the window back
// over its middle, with the name typed so far.
void lay_out_again(void* context) {
    if (!console_take_resized()) return;
    OpenWindowPlace was = open_window_place();
    draw_backdrop(*static_cast<const Document*>(context));
    put_window_back(was, console_screen_before_resize());
}

// Reads a new name into typed_name, in an empty field; false on ESC.
bool edit_name(std::string& typed_name, Document& document) {
    FieldText typed;
    clear_field(name_field(), typed);
    console_set_relayout(lay_out_again, &document);
    FieldEnd end = read_field(name_field(), typed);
    console_set_relayout(nullptr, nullptr);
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
        TargetCheck check = TargetCheck::accepted;  // nothing tried yet
        if (!typed_name.empty()) {
            check = open_target(typed_name, largest_size, document);
            if (check == TargetCheck::accepted) {
                document.accepted_path = typed_name;
                return true;
            }
        }
        if (!window_shown) draw_window(document);
        window_shown = true;
        show_message(check, largest_size, document);
        if (!edit_name(typed_name, document)) {
            document.accepted_path.clear();
            document.left_too_large = check == TargetCheck::too_large;
            return false;
        }
    }
}
