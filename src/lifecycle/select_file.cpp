// select_file: tries the given name, then asks in the "Load a file" window
// until a usable target is open or the user gives up with ESC.
#include "lifecycle/select_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/console.h"
#include "console/type_ahead.h"
#include "journal/journal.h"
#include "screen/field_input.h"
#include "screen/main_screen.h"
#include "screen/window.h"

namespace {

// The window's geometry, used both to draw it and to place the cursor.
constexpr Window file_window{4, 10, 77, 16, "Load a file", colour::file_window};
constexpr int field_col = 7, field_row = 2;
constexpr int message_row = 5, message_blank_col = 26, message_blank_length = 20;

// O_NONBLOCK keeps a FIFO or a device from holding the open; O_NOCTTY keeps a
// terminal device from becoming ours.
int open_flags(int access) {
    return access | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
}

bool is_regular(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

TargetCheck check_read_only(const std::string& name) {
    int fd = open(name.c_str(), open_flags(O_RDONLY));
    if (fd < 0) return TargetCheck::not_found;
    bool regular = is_regular(fd);
    close(fd);
    return regular ? TargetCheck::read_only : TargetCheck::not_found;
}

void draw_window(const OpenFiles& files) {
    draw_background();
    if (files.read_only) show_read_only_mark();
    file_window.open();
    file_window.put_legend("ESC quit");
    file_window.put(field_row, 2, "File");
}

void show_field_and_message(const char* message) {
    set_attr(colour::field);
    file_window.move_to(field_row, field_col);
    con_print("%65s", "");
    if (*message) {
        set_attr(colour::file_window);
        file_window.move_to(message_row, message_blank_col);
        con_print("%*s", message_blank_length, "");
        set_attr(colour::file_message);
        // Centred on the screen, as the window is.
        int length = static_cast<int>(strlen(message));
        file_window.put(message_row, (file_window.width() - 1 - length) / 2, message);
    }
    file_window.move_to(field_row, field_col);
    set_attr(colour::field);
}

// The field's rule for a character, typed or pasted: 0x20 to 0x7F while
// there is room.
bool take_name_char(std::string& typed_name, uint8_t character) {
    if (character < 0x20 || character >= 0x80 || typed_name.size() == name_field_length) return false;
    typed_name += static_cast<char>(character);
    con_print("%c", character);
    return true;
}

// Reads a new name into typed_name; false on ESC.
bool edit_name(std::string& typed_name) {
    typed_name.clear();
    TakeChar take = [&](uint8_t character) { return take_name_char(typed_name, character); };
    for (;;) {
        drop_waiting_keys();
        FieldInput input = read_field_input(take);
        if (input.pasted) continue;
        uint8_t character = input.character;
        if (character == 0x1B) return false;
        if (character == 0x0D && !typed_name.empty()) return true;
        if (character == 0x08 && !typed_name.empty()) {
            con_print("\b \b");
            typed_name.pop_back();
        } else if (!take_name_char(typed_name, character)) {
            // The drop at the loop's head also takes a cursor key's scan code.
            beep(20);
        }
    }
}

}  // namespace

TargetCheck open_target(const std::string& name, int64_t largest_size, OpenFiles& files) {
    // Viewing only, a file that cannot be written is as good as any.
    int fd = open(name.c_str(), open_flags(files.read_only ? O_RDONLY : O_RDWR));
    if (fd < 0) return files.read_only ? TargetCheck::not_found : check_read_only(name);
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return TargetCheck::not_found;
    }
    // Two runs on one file would each journal the other's bytes, and undo
    // them in the wrong order. A file system without locks is used unlocked.
    // A viewer takes no lock, so that it never keeps an editor out.
    if (!files.read_only && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(fd);
        return TargetCheck::in_use;
    }
    // Compared as off_t: a size past 32 bits must not wrap into range.
    if (status.st_size <= 0 || status.st_size > largest_size) {
        close(fd);
        if (status.st_size > 0) files.refused_size = status.st_size;
        return status.st_size <= 0 ? TargetCheck::too_small : TargetCheck::too_large;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    files.target_stream = fd;
    files.file_size = static_cast<int64_t>(status.st_size);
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
        show_field_and_message(message);
        if (!edit_name(typed_name)) {
            files.accepted_path.clear();
            return false;
        }
    }
}
