// load_page: the page on screen is always read from the file itself.
#include <cerrno>
#include <unistd.h>

#include "viewer/movement.h"

void load_page(Session& session, int32_t offset) {
    PageBuffer& page = session.view.page;
    ssize_t got = 0;
    while (got < page_size) {
        ssize_t n = pread(session.files.target_stream, page.data + got, page_size - got, offset + got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += n;
    }
    page.count = static_cast<int16_t>(got);
}
