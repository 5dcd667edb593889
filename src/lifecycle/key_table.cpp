// key_table: which key does what, on which screen; a new key is a row here.
#include "lifecycle/key_table.h"

#include "compare/compare.h"
#include "console/keys.h"
#include "lifecycle/quit_prompt.h"
#include "search/search.h"
#include "tools/tools.h"
#include "viewer/commands.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

// The commands that read keys of their own from the table.
Next help_command(Session& session) {
    // Commands in the table take a Session alone, while show_help needs the key table too, so this
    // wrapper supplies it. It calls key_table() because the table is defined further down and its
    // main_keys list names this very function; the accessor, declared in the header, breaks that
    // circle.
    return show_help(session, key_table());
}

// The key list gets the same object the key loop runs with, so a row changed in this file needs no
// second text kept in step.
Next key_list_command(Session& session) {
    return show_key_list(session, key_table());
}

// Each screen's keys, in the order the key list shows them: code, command,
// the key's name, what it does, the legend's label, whether it stands for
// every character key, whether --help names it. The main screen's keys with a label make the legend, in
// this order, as many as the width holds (eight at 80 columns); those marked
// for it make --help's key lines, in this order. The lookup walks a
// screen's keys: the movement keys come first.
const KeyBinding main_keys[] = {
    {key::right, move_right_key, "Right", "one byte on", nullptr, false, false, true},
    {key::left, move_left_key, "Left", "one byte back", nullptr, false, false, true},
    {key::down, move_down_key, "Down", "one row on", nullptr, false, false, true},
    {key::up, move_up_key, "Up", "one row back", nullptr, false, false, true},
    {key::page_down, page_down_key, "PgDn", "one page on", nullptr, false, false, true},
    {key::page_up, page_up_key, "PgUp", "one page back", nullptr, false, false, true},
    {key::home, home_key, "Home", "the first byte of the file", nullptr, false, false, true},
    {key::end, end_key, "End", "the last byte of the file", nullptr, false, false, true},
    {key::enter, edit_byte, "Enter", "change the byte under the cursor, in the active pane"},
    {key::f1, switch_pane, "F1", "switch the active pane: Hexadecimal or Ascii", "Mode"},
    {key::f2, search_command, "F2", "search: the settings, then the pattern", "Search", false, false, true},
    {key::f3, repeat_search, "F3", "search again for the last pattern", "Repeat", false, false, true},
    {key::f4, show_status, "F4", "the status box: where the cursor stands", "Status"},
    {key::f5, goto_percent, "F5", "go to a percentage of the file", "Goto", false, false, true},
    {key::f6, shell_command, "F6", "a command shell; exit comes back", "Shell"},
    {key::f7, help_command, "F7", "the help box: the version and the manual", "Help"},
    {key::escape, quit_command, "ESC", "keep or undo the changes, then quit or stay", "Quit"},
    {key::f8, goto_offset, "F8", "go to an offset, typed in hexadecimal", "Offset", false, true, true},
    {key::insert, switch_typing, "Ins",
     "typing mode on or off: digits, or characters in the Ascii\npane, type straight over the bytes",
     "Typing", false, true},
    {key::ctrl_u, undo_step, "Ctrl+U",
     "undo the latest change, step by step back to the start;\nbytes typed one after another are one change",
     nullptr, false, true},
    {key::ctrl_r, redo_step, "Ctrl+R", "redo the latest change undone", nullptr, false, true},
    {key::paste, paste_bytes, "a paste",
     "write the bytes it names, from the cursor on: hexadecimal\npairs, a C array {0x12, 0x34}, C strings "
     "\"\\x12\\x34\" or\nxxd's lines (or characters in the Ascii pane)",
     nullptr, false, true},
    {key::ctrl_space, mark_command, "Ctrl+Space",
     "set the mark (Ctrl+6 too): the bytes from it to the cursor\nare selected; the same key or ESC ends the "
     "selection",
     nullptr, false, true},
    {key::ctrl_6, mark_command, "Ctrl+6", "set the mark, as Ctrl+Space does"},
    {key::ctrl_k, copy_selection, "Ctrl+K",
     "copy the selection, also to the terminal's clipboard as\nhexadecimal digits where it takes OSC 52 (up "
     "to 32 KiB)",
     nullptr, false, true},
    {key::ctrl_y, paste_copied, "Ctrl+Y", "paste the bytes copied over the file from the cursor on", nullptr,
     false, true},
    {key::ctrl_f, fill_selection, "Ctrl+F", "fill the selection with a byte or a pattern of up to 16",
     nullptr, false, true, true},
    {key::ctrl_w, save_selection, "Ctrl+W", "write the selection, or the whole file, to a file", nullptr,
     false, true, true},
    {key::ctrl_t, read_file_in, "Ctrl+T", "read a file in over the bytes from the cursor on", nullptr, false,
     true},
    {key::ctrl_backslash, replace_match, "Ctrl+\\",
     "replace the match under the cursor (after F2 or F3) with\nbytes of its length, in the search's "
     "notation",
     nullptr, false, true},
    {key::ctrl_close_bracket, replace_all, "Ctrl+]",
     "replace every match from the cursor to the end: counted,\nasked, then written as one change", nullptr,
     false, true},
    {key::f9, show_values, "F9",
     "the values window: the bytes at the cursor as numbers; the\nmovement keys keep it open, any other key "
     "closes it",
     "Values", false, true},
    // The window of a long change reads it.
    {0, nullptr, "ESC",
     "stop a long fill, paste, copy, save, read-in or replace\nwhile it shows how far it has got; what was "
     "written is\none change",
     nullptr, false, true},
    // Ctrl+O opens, as on a desktop; N and P are next and previous in
    // readline and Emacs.
    {key::ctrl_o, compare_command, "Ctrl+O",
     "compare with a file named in a window: the bytes that\ndiffer are drawn apart; no name ends it",
     nullptr, false, true},
    {key::ctrl_n, next_difference_key, "Ctrl+N", "the next byte that differs from the file compared with",
     nullptr, false, true},
    {key::ctrl_p, previous_difference_key, "Ctrl+P",
     "the previous byte that differs from the file compared with", nullptr, false, true},
    {key::ctrl_g, key_list_command, "Ctrl+G", "the list of every key, screen by screen", "Keys", false, true},
    // Read wherever a key is awaited, before any command sees it.
    {key::ctrl_l, nullptr, "Ctrl+L", "draw the screen afresh, the page read again from the file"},
    {key::ctrl_z, stop_command, "Ctrl+Z", "suspend pemrod; fg in the shell brings it back"},
};

// ESC is quit_command in main_keys but type_key here, so this list has to win while typing mode is
// on, or ESC would start quitting. The first row has code 0 and stands for character keys through
// its sixth value, true. One handler serves all three bound rows because a half-typed digit
// changes what a key does: after the 4 of 4a, ESC drops the 4 instead of leaving the mode.
const KeyBinding typing_keys[] = {
    {0, type_key, "a character",
     "in the Hexadecimal pane a digit, two to a byte; in the\nAscii pane the character's byte, over the "
     "cursor's byte",
     nullptr, true},
    {key::backspace, type_key, "Backspace", "drop a digit half typed"},
    {key::escape, type_key, "ESC", "leave typing mode, or drop a digit half typed"},
    {0, nullptr, "other keys", "as on the main screen"},
};

// Ctrl+Space and Ctrl+6 run mark_command from main_keys and end_selection from here, which makes
// them toggles. ESC likewise ends the selection rather than quitting, as long as this list is
// looked up before the main one. The last row names two keys, so no single code fits it; their
// working bindings are in main_keys.
const KeyBinding selection_keys[] = {
    {key::escape, end_selection, "ESC", "end the selection"},
    {key::ctrl_space, end_selection, "Ctrl+Space", "end the selection (Ctrl+6 too)"},
    {key::ctrl_6, end_selection, "Ctrl+6", "end the selection"},
    {0, nullptr, "Ctrl+K Ctrl+F", "copy or fill the selection, as on the main screen"},
};

// The eight movement rows repeat the handlers of main_keys, so a handler changed there has to be
// changed here too. Enter differs: it is edit_byte on the main screen and close_values here, so
// editing takes a second Enter. The last row has no command and describes keys not listed here:
// F5, for example, closes the window and then runs goto_percent.
const KeyBinding values_keys[] = {
    {key::right, move_right_key, "Right", "as on the main screen; the values follow"},
    {key::left, move_left_key, "Left", "as on the main screen"},
    {key::down, move_down_key, "Down", "as on the main screen"},
    {key::up, move_up_key, "Up", "as on the main screen"},
    {key::page_down, page_down_key, "PgDn", "as on the main screen"},
    {key::page_up, page_up_key, "PgUp", "as on the main screen"},
    {key::home, home_key, "Home", "as on the main screen"},
    {key::end, end_key, "End", "as on the main screen"},
    {key::enter, close_values, "Enter", "close the window"},
    {key::escape, close_values, "ESC", "close the window"},
    // Tab and Shift+Tab go from one place to the next in most forms; Ctrl+E
    // is for Enter a value, as Enter itself closes the window.
    {key::tab, pick_next_value_line, "Tab", "pick the next line, a type and a byte order, marked", nullptr,
     false, true},
    {key::shift_tab, pick_last_value_line, "Shift+Tab", "pick the line before", nullptr, false, true},
    {key::ctrl_e, enter_value, "Ctrl+E",
     "type a value for the picked line: decimal, 0x and its\nbits, a float, a character or U+ and a code; "
     "written at\n"
     "the cursor as the line's bytes, one change",
     nullptr, false, true},
    {0, nullptr, "other keys", "close the window, then as on the main screen"},
};

// Neither row has a command, so the table gives these keys a name and a text but no function to
// run. Rewording a text does not change what the key does in the box.
const KeyBinding help_keys[] = {
    {key::enter, nullptr, "Enter", "close the box"},
    {key::ctrl_g, nullptr, "Ctrl+G", "the list of every key"},
};

// On the main screen the same six codes move the cursor, edit or quit, so what a code means
// depends on the list it is found in.
const KeyBinding key_list_keys[] = {
    {key::up, nullptr, "Up", "one line back"},          {key::down, nullptr, "Down", "one line on"},
    {key::page_up, nullptr, "PgUp", "one window back"}, {key::page_down, nullptr, "PgDn", "one window on"},
    {key::enter, nullptr, "Enter", "close the list"},   {key::escape, nullptr, "ESC", "close the list"},
};

// F1 to F9 form three groups of alternatives: F1 to F3 the input form, F4 and F5 the letter case,
// F6 to F9 the starting point and direction. L, B and W have code 0 because one code cannot stand
// for both cases of a letter.
const KeyBinding settings_keys[] = {
    {key::f1, nullptr, "F1", "input as hexadecimal digits"},
    {key::f2, nullptr, "F2", "input as text (Ascii)"},
    {key::f3, nullptr, "F3", "input as a decimal number"},
    {key::f4, nullptr, "F4", "letter case specific: text matches exactly"},
    {key::f5, nullptr, "F5", "letter case un-specific: a and A match"},
    {key::f6, nullptr, "F6", "from the cursor, forward"},
    {key::f7, nullptr, "F7", "from the start of the file, forward"},
    {key::f8, nullptr, "F8", "from the cursor, backward"},
    {key::f9, nullptr, "F9", "from the end of the file, backward"},
    // Letters, either case: the window's own list reads them.
    {0, nullptr, "L", "decimal patterns little-endian, or big-endian again", nullptr, false, true},
    {0, nullptr, "B", "decimal patterns in the fewest bytes, or in 2, 4 or 8", nullptr, false, true},
    {0, nullptr, "W", "wrap: a search from the cursor goes on from the other end", nullptr, false, true},
    {key::enter, nullptr, "Enter", "go on to the pattern"},
    {key::escape, nullptr, "ESC", "leave; the choices made stay"},
};

// Two rows share code 0 and differ in the sixth value: it is true for a character and left out for
// a paste, whose row therefore does not stand for character keys.
const KeyBinding field_keys[] = {
    {0, nullptr, "a character", "typed in, where the field takes it; else a beep", nullptr, true},
    {key::backspace, nullptr, "Backspace", "erase the last character"},
    {key::enter, nullptr, "Enter", "take what is typed"},
    {key::escape, nullptr, "ESC", "leave the window"},
    {0, nullptr, "a paste", "typed in as if typed, where the field takes pastes"},
};

// The y and n rows each cover two characters, so they carry code 0 and a text alone. ESC is an
// outcome of its own that the asking code interprets: quit_prompt takes it as no.
const KeyBinding question_keys[] = {
    {0, nullptr, "y Y", "yes"},
    {0, nullptr, "n N", "no"},
    {key::enter, nullptr, "Enter", "the answer shown (y)"},
    {key::escape, nullptr, "ESC", "leave the question unanswered"},
};

// The beep for other keys is told in Enter's own text, not in a separate row as typing_keys and
// values_keys have.
const KeyBinding informing_keys[] = {
    {key::enter, nullptr, "Enter", "close the window; any other key beeps"},
};

// The lists go in by position, without names, so their order has to match the screens as KeyTable
// declares them; two lists swapped would give each screen the other's keys. The arrays are at
// namespace scope and last as long as the program, so the table may refer to them.
const KeyTable table{{main_keys, typing_keys, selection_keys, values_keys, help_keys, key_list_keys,
                      settings_keys, field_keys, question_keys, informing_keys}};

}  // namespace

// Callers share one const table that lives until the program ends, so the reference may be kept.
const KeyTable& key_table() {
    return table;
}
