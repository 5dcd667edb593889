// key_table: which key does what, on which screen; a new key is a row here.
#include "lifecycle/key_table.h"

#include "console/keys.h"
#include "lifecycle/quit_prompt.h"
#include "search/search.h"
#include "tools/tools.h"
#include "viewer/commands.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

// The commands that read keys of their own from the table.
Next values_command(Session& session) {
    return show_values(session, key_table());
}

Next help_command(Session& session) {
    return show_help(session, key_table());
}

Next key_list_command(Session& session) {
    return show_key_list(session, key_table());
}

using enum KeyScreen;

// Each screen's keys in the order the key list shows them. The main
// screen's keys with a label make the legend, in this order, as many as the
// width holds (eight at 80 columns); those marked for it make --help's key
// lines, in this order. The movement keys come first: the lookup is a walk.
const KeyBinding bindings[] = {
    // screen, code, command, key's name, what it does, legend, kind of key, --help
    {main, key::right, move_right_key, "Right", "one byte on"},
    {main, key::left, move_left_key, "Left", "one byte back"},
    {main, key::down, move_down_key, "Down", "one row on"},
    {main, key::up, move_up_key, "Up", "one row back"},
    {main, key::page_down, page_down_key, "PgDn", "one page on"},
    {main, key::page_up, page_up_key, "PgUp", "one page back"},
    {main, key::home, home_key, "Home", "the first byte of the file"},
    {main, key::end, end_key, "End", "the last byte of the file"},
    {main, key::enter, edit_byte, "Enter", "change the byte under the cursor, in the active pane"},
    {main, key::f1, switch_pane, "F1", "switch the active pane: Hexadecimal or Ascii", "Mode"},
    {main, key::f2, search_command, "F2", "search: the settings, then the pattern", "Search"},
    {main, key::f3, repeat_search, "F3", "search again for the last pattern", "Repeat"},
    {main, key::f4, show_status, "F4", "the status box: where the cursor stands", "Status"},
    {main, key::f5, goto_percent, "F5", "go to a percentage of the file", "Goto"},
    {main, key::f6, shell_command, "F6", "a command shell; exit comes back", "Shell"},
    {main, key::f7, help_command, "F7", "the help box: the version and the manual", "Help"},
    {main, key::escape, quit_command, "ESC", "keep or undo the changes, then quit or stay", "Quit"},
    {main, key::f8, goto_offset, "F8", "go to an offset, typed in hexadecimal"},
    {main, key::insert, switch_typing, "Ins",
     "typing mode on or off: digits, or characters in the Ascii\npane, type straight over the bytes", nullptr,
     nullptr, true},
    {main, key::ctrl_u, undo_step, "Ctrl+U", "undo the latest change, step by step back to the start",
     nullptr, nullptr, true},
    {main, key::ctrl_r, redo_step, "Ctrl+R", "redo the latest change undone", nullptr, nullptr, true},
    {main, key::paste, paste_bytes, "a paste",
     "write the bytes it names, hexadecimal pairs (or characters\nin the Ascii pane), from the cursor on",
     nullptr, nullptr, true},
    {main, key::ctrl_space, mark_command, "Ctrl+Space",
     "set the mark (Ctrl+6 too): the bytes from it to the cursor\nare selected; the same key or ESC ends the "
     "selection",
     nullptr, nullptr, true},
    {main, key::ctrl_6, mark_command, "Ctrl+6", "set the mark, as Ctrl+Space does"},
    {main, key::ctrl_k, copy_selection, "Ctrl+K",
     "copy the selection (up to 16 MiB), also to the terminal's\nclipboard as hexadecimal digits where it "
     "takes OSC 52",
     nullptr, nullptr, true},
    {main, key::ctrl_y, paste_copied, "Ctrl+Y", "paste the bytes copied over the file from the cursor on",
     nullptr, nullptr, true},
    {main, key::ctrl_f, fill_selection, "Ctrl+F", "fill the selection with a byte or a pattern of up to 16",
     nullptr, nullptr, true},
    {main, key::f9, values_command, "F9", "the values window: the bytes at the cursor as numbers", nullptr,
     nullptr, true},
    {main, key::ctrl_g, key_list_command, "Ctrl+G", "the list of every key, screen by screen", "Keys",
     nullptr, true},
    // Read wherever a key is awaited, before any command sees it.
    {main, key::ctrl_l, nullptr, "Ctrl+L", "draw the screen afresh, the page read again from the file"},
    {main, key::ctrl_z, stop_command, "Ctrl+Z", "suspend pemrod; fg in the shell brings it back"},

    {typing, 0, type_key, "a character",
     "in the Hexadecimal pane a digit, two to a byte; in the\nAscii pane the character's byte, over the "
     "cursor's byte",
     nullptr, typed_character},
    {typing, key::backspace, type_key, "Backspace", "drop a digit half typed"},
    {typing, key::escape, type_key, "ESC", "leave typing mode, or drop a digit half typed"},
    {typing, 0, nullptr, "other keys", "as on the main screen"},

    {selection, key::escape, end_selection, "ESC", "end the selection"},
    {selection, key::ctrl_space, end_selection, "Ctrl+Space", "end the selection (Ctrl+6 too)"},
    {selection, key::ctrl_6, end_selection, "Ctrl+6", "end the selection"},
    {selection, 0, nullptr, "Ctrl+K Ctrl+F", "copy or fill the selection, as on the main screen"},

    {values, key::right, move_right_key, "Right", "as on the main screen; the values follow"},
    {values, key::left, move_left_key, "Left", "as on the main screen"},
    {values, key::down, move_down_key, "Down", "as on the main screen"},
    {values, key::up, move_up_key, "Up", "as on the main screen"},
    {values, key::page_down, page_down_key, "PgDn", "as on the main screen"},
    {values, key::page_up, page_up_key, "PgUp", "as on the main screen"},
    {values, key::home, home_key, "Home", "as on the main screen"},
    {values, key::end, end_key, "End", "as on the main screen"},
    {values, key::enter, nullptr, "Enter", "close the window"},
    {values, key::escape, nullptr, "ESC", "close the window"},

    {help, key::enter, nullptr, "Enter", "close the box"},
    {help, key::ctrl_g, nullptr, "Ctrl+G", "the list of every key"},

    {key_list, key::up, nullptr, "Up", "one line back"},
    {key_list, key::down, nullptr, "Down", "one line on"},
    {key_list, key::page_up, nullptr, "PgUp", "one window back"},
    {key_list, key::page_down, nullptr, "PgDn", "one window on"},
    {key_list, key::enter, nullptr, "Enter", "close the list"},
    {key_list, key::escape, nullptr, "ESC", "close the list"},

    {settings, key::f1, nullptr, "F1", "input as hexadecimal digits"},
    {settings, key::f2, nullptr, "F2", "input as text (Ascii)"},
    {settings, key::f3, nullptr, "F3", "input as a decimal number"},
    {settings, key::f4, nullptr, "F4", "letter case specific: text matches exactly"},
    {settings, key::f5, nullptr, "F5", "letter case un-specific: a and A match"},
    {settings, key::f6, nullptr, "F6", "from the cursor, forward"},
    {settings, key::f7, nullptr, "F7", "from the start of the file, forward"},
    {settings, key::f8, nullptr, "F8", "from the cursor, backward"},
    {settings, key::f9, nullptr, "F9", "from the end of the file, backward"},
    {settings, key::enter, nullptr, "Enter", "go on to the pattern"},
    {settings, key::escape, nullptr, "ESC", "leave; the choices made stay"},

    {fields, 0, nullptr, "a character", "typed in, where the field takes it; else a beep"},
    {fields, key::backspace, nullptr, "Backspace", "erase the last character"},
    {fields, key::enter, nullptr, "Enter", "take what is typed"},
    {fields, key::escape, nullptr, "ESC", "leave the window"},
    {fields, 0, nullptr, "a paste", "typed in as if typed, where the field takes pastes"},

    {questions, 0, nullptr, "y Y", "yes"},
    {questions, 0, nullptr, "n N", "no"},
    {questions, key::enter, nullptr, "Enter", "the answer shown (y)"},
    {questions, key::escape, nullptr, "ESC", "leave the question unanswered"},

    {informing, key::enter, nullptr, "Enter", "close the window; any other key beeps"},
};

}  // namespace

KeyTable key_table() {
    return bindings;
}
