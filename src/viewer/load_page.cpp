// load_page: the page on screen is always read from the file itself.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "files/file_io.h"
#include "screen/page_geometry.h"
#include "viewer/movement.h"

void load_page(Session& session, int64_t offset) {
    PageBuffer& page = session.view.page;
    int bytes = page_geometry().bytes_per_page;
    page.data.resize(bytes);
    int32_t got = read_at(session.files.target_stream, page.data.data(), bytes, offset);
    page.count = got;
    page.read_error = 0;
    if (got >= std::min<int64_t>(bytes, session.files.file_size - offset)) return;
    int error = errno;
    // A file cut short from outside just ends sooner; only a read that
    // failed inside the file is an error.
    struct stat status;
    if (fstat(session.files.target_stream, &status) != 0 || status.st_size > offset + got)
        page.read_error = error != 0 ? error : EIO;
}
