// The busy sign: "Writing ..." on the title line while a sync keeps the user
// waiting, so that they know the keys they type wait their turn.
#include "screen/busy_sign.h"

#include "console/console.h"
#include "files/slow_sync.h"
#include "screen/title_line.h"

namespace {

// The program's thread is held in the middle of its work: what it had set
// for its next write (cursor, attribute) is put back as it was. The title
// line decides where the sign stands, before any notice.
void show_sign(void* context, bool waiting) {
    Session& session = *static_cast<Session*>(context);
    const Screen& screen = console_screen();
    int col = screen.cursor_col, row = screen.cursor_row;
    uint8_t attribute = screen.attribute;
    session.view.busy = waiting ? " Writing ... " : nullptr;
    show_title_line(session, session.view.painted);
    if (waiting) console_show();
    move_to(col, row);
    set_attr(attribute);
}

}  // namespace

void sign_slow_syncs_on_title_line(Session* session) {
    sign_slow_syncs(session ? SlowSyncSign{show_sign, session} : SlowSyncSign{});
}
