// select_file: tries the given name, then asks in the "Load a file" window
// until a usable target is open or the user gives up with ESC.
#include "lifecycle/select_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "console/colours.h"
#include "console/console.h"
#include "files/regular_file.h"
#include "journal/journal.h"
#include "screen/field.h"
#include "screen/main_screen.h"
#include "screen/window.h"

namespace {

// The window's geometry, used both to draw it and to place the cursor.
constexpr Window file_window{4, 10, 77, 16, "Load a file", colour::file_window};
constexpr int field_col = 7, field_row = 2;
constexpr int message_row = 5, message_blank_col = 26, message_blank_length = 20;

TargetCheck check_read_only(const std::string& name) {
    RegularFile file = open_regular(name.c_str(), O_RDONLY);
    if (file.check != OpenCheck::ok) return TargetCheck::not_found;
    close(file.fd);
    return TargetCheck::read_only;
}

void draw_window(const OpenFiles& files) {
    draw_background();
    if (files.read_only) show_read_only_mark();
    file_window.open();
    file_window.put_legend("ESC quit");
    file_window.put(2, field_row, "File");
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
    file_window.move_to(message_blank_col, message_row);
    con_print("%*s", message_blank_length, "");
    set_attr(colour::file_message);
    // Centred on the screen, as the window is.
    int length = static_cast<int>(strlen(message));
    file_window.put((file_window.width() - 1 - length) / 2, message_row, message);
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

TargetCheck open_target(const std::string& name, int64_t largest_size, OpenFiles& files) {
    // Viewing only, a file that cannot be written is as good as any.
    RegularFile file = open_regular(name.c_str(), files.read_only ? O_RDONLY : O_RDWR);
    if (file.check == OpenCheck::cannot_open && !files.read_only) return check_read_only(name);
    if (file.check != OpenCheck::ok) return TargetCheck::not_found;
    // Two runs on one file would each journal the other's bytes, and undo
    // them in the wrong order. A viewer takes no lock, so that it never
    // keeps an editor out.
    if (!files.read_only && !lock_file(file.fd)) {
        close(file.fd);
        return TargetCheck::in_use;
    }
    // Compared as off_t: a size past 32 bits must not wrap into range.
    off_t size = file.status.st_size;
    if (size <= 0 || size > largest_size) {
        close(file.fd);
        if (size > 0) files.refused_size = size;
        return size <= 0 ? TargetCheck::too_small : TargetCheck::too_large;
    }
    files.target_stream = file.fd;
    files.file_size = static_cast<int64_t>(size);
    files.wide_journal = needs_wide_journal(files.file_size);
    return TargetCheck::accepted;
}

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

bool select_file(std::string& typed_name, int64_t largest_size, OpenFiles& files) {
    bool window_shown = false;
    for (;;) {
        const char* message = "";
        if (!typed_name.empty()) {
            TargetCheck check = open_target(typed_name, largest_size, files);
            if (check == TargetCheck::accepted) {
                files.accepted_path = typed_name;
                return true;
            }
            message = target_check_message(check);
        }
        if (!window_shown) draw_window(files);
        window_shown = true;
        show_message(message);
        if (!edit_name(typed_name)) {
            files.accepted_path.clear();
            return false;
        }
    }
}
