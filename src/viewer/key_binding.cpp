// command_for_key and show_menu_line: the key table looked up and drawn.
#include "viewer/key_binding.h"

#include <cstring>

#include "screen/main_screen.h"
#include "screen/page_geometry.h"

const char* key_screen_title(KeyScreen screen) {
    static const char* const titles[key_screen_count] = {
        "The main screen",
        "Typing mode (Ins)",
        "With a selection (after Ctrl+Space)",
        "The values window (F9)",
        "The help box (F7)",
        "This list (Ctrl+G)",
        "The Search Settings window (F2)",
        "Fields: a pattern, an offset, a percentage, a file's name",
        "Questions: Save changes, Quit",
        "Windows that only tell: errors, results, the status box",
    };
    return titles[static_cast<int>(screen)];
}

int legend_keys_fitting(const KeyTable& keys, int columns) {
    return show_menu_line(keys, columns, false);
}

// The entries stand two columns apart; on a screen wider than they need,
// what is left short of the last column is shared between the gaps.
int show_menu_line(const KeyTable& keys, int columns, bool drawn) {
    int count = 0, first_col = page_geometry().legend_col, col = first_col;
    for (const KeyBinding& binding : keys.of(KeyScreen::main)) {
        if (!binding.label) continue;
        int key_length = static_cast<int>(strlen(binding.key_name));
        int label_length = static_cast<int>(strlen(binding.label));
        // The first that does not fit ends the legend.
        if (col + key_length + label_length > columns) break;
        col += key_length + 1 + label_length + 2;
        ++count;
    }
    if (!drawn) return count;
    int gaps = count - 1, spare = columns + 2 - col;  // the last entry ends at col - 3
    if (spare < 0 || gaps <= 0) spare = 0;
    col = first_col;
    int shown = 0;
    for (const KeyBinding& binding : keys.of(KeyScreen::main)) {
        if (!binding.label || shown == count) continue;
        int key_length = static_cast<int>(strlen(binding.key_name));
        int label_length = static_cast<int>(strlen(binding.label));
        show_legend_entry(col, binding.key_name, key_length, binding.label, label_length);
        col += key_length + 1 + label_length + 2;
        if (gaps > 0) col += spare / gaps + (shown < spare % gaps ? 1 : 0);
        ++shown;
    }
    return count;
}
