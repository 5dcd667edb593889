// load_page: the page on screen is always read from the file itself.
#include "screen/page_geometry.h"
#include "viewer/movement.h"

void load_page(Session& session, int64_t offset) {
    ViewState& view = session.view;
    int bytes = page_geometry().bytes_per_page;
    view.page.data.resize(bytes);
    PageRead read = read_page(*view.document, offset, view.page.data.data(), bytes);
    view.page.count = read.count;
    view.page.read_error = read.error_number;
}
