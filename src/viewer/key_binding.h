// The key table's shape and its lookup: which command a key runs on which
// screen, and what the legend, the key list and --help say of it. The rows
// are the program's own, at the top (lifecycle/key_table.cpp), so that a
// room binds no command of a room above it.
#pragma once

#include <cstdint>
#include <span>

#include "viewer/command.h"

// Where a key is read. On the main screen, typing mode's keys are looked
// up first, then the selection's, then the main screen's own.
enum class KeyScreen : uint8_t {
    main,
    typing,
    selection,
    values,
    help,
    key_list,
    settings,
    fields,
    questions,
    informing,
};
constexpr int key_screen_count = 10;

struct KeyBinding {
    uint16_t code;    // 0 for every character key, or for keys the text names
    Command command;  // nullptr: the screen's own loop reads the key
    const char* key_name;
    // Lines of up to 58 columns, '\n' between them: the key list's and
    // --help's width.
    const char* what;
    const char* label = nullptr;  // the legend's word, for the keys it names
    bool characters = false;      // with code 0: every key with a character from the blank up
    bool in_help = false;         // one of --help's key lines
    // It moves the cursor without writing, so that a selection grows, or
    // works on the selection: the "Selected" notice stays.
    bool keeps_selection = false;
};
// Every screen's keys, in the order of KeyScreen.
struct KeyTable {
    std::span<const KeyBinding> screens[key_screen_count];
    std::span<const KeyBinding> of(KeyScreen screen) const { return screens[static_cast<int>(screen)]; }
};

// Whether the row is for the key code.
inline bool claims(const KeyBinding& binding, uint16_t code) {
    return binding.code == 0 ? binding.characters && (code & 0xFF) >= 0x20 : binding.code == code;
}
// The row of screen that claims code; nullptr when none does. Inline: this
// runs at every key.
inline const KeyBinding* binding_for_key(const KeyTable& keys, KeyScreen screen, uint16_t code) {
    if (code == 0) return nullptr;
    for (const KeyBinding& binding : keys.of(screen))
        if (claims(binding, code)) return &binding;
    return nullptr;
}
// The command bound to code on screen; nullptr when none is.
inline Command command_for_key(const KeyTable& keys, KeyScreen screen, uint16_t code) {
    const KeyBinding* binding = binding_for_key(keys, screen, code);
    return binding ? binding->command : nullptr;
}
// The heading of a screen's keys in the key list.
const char* key_screen_title(KeyScreen screen);
// How many of the legend's keys fit in a row of columns: the main screen's
// keys that have a label, in the table's order.
int legend_keys_fitting(const KeyTable& keys, int columns);
// The key legend on its row, as many keys as fit; their count. Not drawn,
// only counted, as legend_keys_fitting does.
int show_menu_line(const KeyTable& keys, int columns, bool drawn = true);
