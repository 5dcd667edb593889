// A file written whole under a temporary name in the directory it goes to,
// synced, then renamed into place: its name never shows half a file.
#pragma once

#include <sys/types.h>

#include <string>

struct NewFile {
    int fd = -1;            // the temporary file, open for writing; -1 when none
    std::string temporary;  // its name
    std::string name;       // where it goes
};

// Creates the temporary file beside name, empty and for the user alone.
// False, errno saying why, when it could not be made.
bool start_new_file(const std::string& name, NewFile& file);
// Waits for the disk to hold its bytes, gives it mode, renames it to its
// name (over a file there only when replace, else EEXIST) and syncs the
// directory. A step that failed (errno says why) leaves the temporary file
// gone and the name as it was; unconfirmed: in place, but the disk did not
// confirm the new name.
enum class NewFileEnd { in_place, not_placed, unconfirmed };
NewFileEnd finish_new_file(NewFile& file, mode_t mode, bool replace);
// Deletes the temporary file: nothing of it is left.
void drop_new_file(NewFile& file);
// The mode a file made now gets: 0666 less the umask.
mode_t new_file_mode();
