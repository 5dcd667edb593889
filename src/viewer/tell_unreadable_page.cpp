// tell_unreadable_page: the "Error" window for a page the file would not give.
#include <cstdio>
#include <cstring>

#include "screen/error_window.h"
#include "screen/page_geometry.h"
#include "viewer/edit.h"

// Builds the message from the page's stored read error, then clears that error before the window
// opens.
void tell_unreadable_page(Session& session) {
    PageBuffer& page = session.view.page;
    char where[80], reason[80];
    // A page at 0x200 with 16 bytes read gives 000210, the first byte missing.
    snprintf(where, sizeof where, "The bytes from offset %06lX on could not be read from the file.",
             static_cast<long>(session.view.page_start + page.count));
    snprintf(reason, sizeof reason, "(%s)", strerror(page.read_error));
    page.read_error = 0;
    show_error(where, reason, "The page shows only the bytes that were read; the rest stay blank.");
}
