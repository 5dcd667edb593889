// show_help: F7 names the program and points to its manual.
#include "console/console.h"
#include "screen/informing_window.h"
#include "viewer/commands.h"

namespace {
constexpr Window help_window{2, 4, 79, 22, "Help / About", colour::window};
}

Next show_help(Session&) {
    open_informing_window(help_window);
    set_attr(colour::window_mark);
    help_window.put(33, 2, "Pemrod v1.0a");
    set_attr(colour::window);
    help_window.put(3, 8, "For full instructions, please read the MANUAL.DOC file you received with");
    help_window.put(32, 9, "this software.");
    close_on_enter(help_window);
    return Next::stay;
}
