// show_help: F7 names the program and points to its manual.
#include "console/console.h"
#include "screen/informing_window.h"
#include "viewer/commands.h"

namespace {
constexpr Window help_window{2, 4, 79, 22, "Help / About", 2, 15};
}

Next show_help(Session&) {
    open_informing_window(help_window, 64);
    set_attr(0x24);
    move_to(35, 6);
    con_print("Pemrod v1.0a");
    set_attr(0x2F);
    move_to(5, 12);
    con_print("For full instructions, please read the MANUAL.DOC file you received with");
    move_to(34, 13);
    con_print("this software.");
    close_on_enter(help_window);
    return Next::stay;
}
