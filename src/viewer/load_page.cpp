// load_page: the page on screen is always read from the file itself.
#include "files/file_io.h"
#include "viewer/movement.h"

void load_page(Session& session, int32_t offset) {
    PageBuffer& page = session.view.page;
    page.count = static_cast<int16_t>(read_at(session.files.target_stream, page.data, page_size, offset));
}
