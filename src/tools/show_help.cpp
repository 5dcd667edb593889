// show_help: F7 names the program and points to its manual.
#include "screen/console.h"
#include "screen/window.h"
#include "viewer/commands.h"

namespace {
constexpr int left = 2, top = 4, right = 79, bottom = 22;
}

Next show_help(Session&) {
    box_window(window_op::open, left, top, right, bottom, "Help / About", 2, 15);
    move_to(64, bottom);
    con_print("ENTER continue");
    set_attr(0x24);
    move_to(35, 6);
    con_print("Pemrod v1.0a");
    set_attr(0x2F);
    move_to(5, 12);
    con_print("For full instructions, please read the MANUAL.DOC file you received with");
    move_to(34, 13);
    con_print("this software.");
    wait_for_enter();
    box_window(window_op::close, left, top, right, bottom, "", 0, 0);
    return Next::stay;
}
