// load_page: the page on screen is always read from the file itself, and
// from the file it is compared with.
#include <cstring>
#include <utility>

#include "screen/page_geometry.h"
#include "viewer/movement.h"

void load_page(Session& session, int64_t offset) {
    ViewState& view = session.view;
    int bytes = page_geometry().bytes_per_page;
    view.page.data.resize(bytes);
    PageRead read = read_page(*view.document, offset, view.page.data.data(), bytes);
    view.page.count = read.count;
    view.page.read_error = read.error_number;
    load_other_page(session, offset);
}

// The bytes it would not give differ, as those past its end do: they are
// nothing to compare with.
bool load_other_page(Session& session, int64_t offset) {
    ComparedFile& compared = session.compared;
    if (session.view.comparison.page != &compared.page) return false;
    int bytes = page_geometry().bytes_per_page;
    std::vector<uint8_t>& fresh = compared.fresh;
    fresh.resize(bytes);
    int32_t count = read_bytes(compared.document, offset, fresh.data(), bytes);
    PageBuffer& page = compared.page;
    if (count == page.count && (count == 0 || memcmp(fresh.data(), page.data.data(), count) == 0))
        return false;
    std::swap(page.data, fresh);
    page.count = count;
    return true;
}
