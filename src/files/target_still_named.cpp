// target_still_named: is the open target still the file its name shows?
#include <sys/stat.h>

#include "files/file_io.h"
#include "files/open_files.h"

bool target_still_named(const OpenFiles& files) {
    if (files.accepted_path.empty()) return true;
    struct stat open_file, named;
    if (fstat(files.target_stream, &open_file) != 0 || stat(files.accepted_path.c_str(), &named) != 0)
        return false;
    return same_file(open_file, named);
}
