// command_for_key and show_menu_line: the key table looked up and drawn.
#include "viewer/key_binding.h"

#include <cstring>

#include "screen/main_screen.h"

namespace {

constexpr int legend_first_col = 2;

// The columns an entry takes, the two blanks after it included.
int legend_width(const KeyBinding& binding) {
    return static_cast<int>(strlen(binding.key_name) + 1 + strlen(binding.label)) + 2;
}

}  // namespace

Command command_for_key(KeyTable keys, KeyScreen screen, uint16_t code) {
    for (const KeyBinding& binding : keys)
        if (binding.screen == screen && claims(binding, code)) return binding.command;
    return nullptr;
}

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

int legend_keys_fitting(KeyTable keys, int columns) {
    int count = 0, col = legend_first_col;
    for (const KeyBinding& binding : keys) {
        if (binding.screen != KeyScreen::main || !binding.label) continue;
        // The last entry needs no blanks after it.
        if (col + legend_width(binding) - 2 > columns + 1) break;
        col += legend_width(binding);
        ++count;
    }
    return count;
}

void show_menu_line(KeyTable keys, int columns) {
    int left = legend_keys_fitting(keys, columns);
    int col = legend_first_col;
    for (const KeyBinding& binding : keys) {
        if (left == 0) return;
        if (binding.screen != KeyScreen::main || !binding.label) continue;
        col = show_legend_entry(col, binding.key_name, binding.label);
        --left;
    }
}
