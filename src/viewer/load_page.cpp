// load_page: the page on screen is always read from the file itself.
#include "viewer/movement.h"

void load_page(Session& session, int64_t offset) {
    ViewState& view = session.view;
    PageRead read = read_page(*view.document, offset, view.page.data, page_size);
    view.page.count = static_cast<int16_t>(read.count);
    view.page.read_error = read.error_number;
}
