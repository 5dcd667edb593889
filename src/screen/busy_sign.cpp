// The busy sign: "Writing ..." on the title line while a sync keeps the user
// waiting, so that they know the keys they type wait their turn.
#include "screen/busy_sign.h"

#include "console/colours.h"
#include "console/console.h"
#include "files/slow_sync.h"

namespace {

constexpr int sign_col = 67;
constexpr char sign_text[] = " Writing ... ";
constexpr char no_sign[] = "             ";
static_assert(sizeof sign_text == sizeof no_sign);

// The program's thread is held in the middle of its work: what it had set
// for its next write (cursor, attribute) is put back as it was.
void show_sign(void*, bool waiting) {
    const Screen& screen = console_screen();
    int col = screen.cursor_col, row = screen.cursor_row;
    uint8_t attribute = screen.attribute;
    set_attr(waiting ? colour::busy_mark : colour::title_bar);
    move_to(sign_col, 1);
    con_write(waiting ? sign_text : no_sign, sizeof sign_text - 1);
    if (waiting) console_show();
    move_to(col, row);
    set_attr(attribute);
}

}  // namespace

void sign_slow_syncs_on_title_line(bool on) {
    sign_slow_syncs(on ? SlowSyncSign{show_sign, nullptr} : SlowSyncSign{});
}
