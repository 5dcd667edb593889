// load_page: the page on screen is always read from the file itself, and
// from the file it is compared with.
#include <cstring>

#include "viewer/movement.h"

void load_page(Session& session, int64_t offset) {
    ViewState& view = session.view;
    PageRead read = read_page(*view.document, offset, view.page.data, page_size);
    view.page.count = static_cast<int16_t>(read.count);
    view.page.read_error = read.error_number;
    load_other_page(session, offset);
}

// The bytes it would not give differ, as those past its end do: they are
// nothing to compare with.
bool load_other_page(Session& session, int64_t offset) {
    if (!session.view.comparison.page) return false;
    uint8_t bytes[page_size];
    int32_t count = read_bytes(session.compared.document, offset, bytes, page_size);
    PageBuffer& page = session.compared.page;
    if (count == page.count && memcmp(bytes, page.data, count) == 0) return false;
    memcpy(page.data, bytes, count);
    page.count = static_cast<int16_t>(count);
    return true;
}
