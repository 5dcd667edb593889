// show_help: F7 names the program and points to its manual; Ctrl+G there
// opens the list of every key instead.
#include "console/console.h"
#include "console/keys.h"
#include "screen/informing_window.h"
#include "tools/tools.h"

namespace {
constexpr Window help_window{2, 4, 79, 22, "Help / About", colour::window};
}

Next show_help(Session& session, const KeyTable& keys) {
    open_informing_window(help_window);
    help_window.put_legends({"CTRL+G all keys", "ENTER continue"});
    set_attr(colour::window_mark);
    help_window.put(33, 2, "Pemrod v1.0a");
    set_attr(colour::window);
    help_window.put(3, 8, "For full instructions, please read the MANUAL.DOC file you received with");
    help_window.put(32, 9, "this software.");
    bool list_wanted = wait_for_enter_or(key::ctrl_g) == key::ctrl_g;
    help_window.close();
    // Windows never nest: the list takes the box's place.
    return list_wanted ? show_key_list(session, keys) : Next::stay;
}
