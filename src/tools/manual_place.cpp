// manual_place: the folder MANUAL.DOC is installed to, as the running
// program finds it.
#include "tools/manual_place.h"

#include <limits.h>
#include <unistd.h>

std::string manual_place() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return PEMROD_DOC_DIR;
    // An installation moved to another prefix (cmake --install --prefix)
    // has the manual under that prefix, as the package has it under /usr.
    std::string program(path, static_cast<size_t>(length));
    std::string tail = "/" PEMROD_BIN_DIR "/";
    size_t bin = program.rfind(tail);
    if (bin == std::string::npos || program.find('/', bin + tail.size()) != std::string::npos)
        return PEMROD_DOC_DIR;
    std::string place = program.substr(0, bin) + "/" PEMROD_DOC_SUBDIR;
    return access((place + "/MANUAL.DOC").c_str(), R_OK) == 0 ? place : PEMROD_DOC_DIR;
}
