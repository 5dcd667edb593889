// search_settings_dialog: the "Search Settings" window of nine choices.
#include "console/console.h"
#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/window.h"
#include "search/search.h"

namespace {

constexpr Window settings_window{14, 6, 67, 20, "Search Settings", colour::window};
constexpr int label_col = 2, option_col = 18, mark_col = 23;
constexpr uint8_t check_mark = 0xFB;

enum Group { input_group, case_group, start_group };

struct Option {
    uint16_t key;
    const char* text;
    Group group;
    int value;  // the choice's place in its group, as the enum counts
};

const Option options[] = {
    {key::f1, "F1  ( ) Hex", input_group, 0},
    {key::f2, "F2  ( ) Ascii", input_group, 1},
    {key::f3, "F3  ( ) Decimal", input_group, 2},
    {key::f4, "F4  ( ) Specific", case_group, 0},
    {key::f5, "F5  ( ) Un-specific", case_group, 1},
    {key::f6, "F6  ( ) Current position, forward", start_group, 0},
    {key::f7, "F7  ( ) Start of file, forward", start_group, 1},
    {key::f8, "F8  ( ) Current position, backward", start_group, 2},
    {key::f9, "F9  ( ) End of file, backward", start_group, 3},
};

const int group_row[] = {2, 6, 9};

// A choice of its group, by its place in the window.
int chosen(const SearchSettings& settings, Group group) {
    if (group == input_group) return static_cast<int>(settings.input_kind);
    if (group == case_group) return static_cast<int>(settings.case_mode);
    return static_cast<int>(settings.start_mode);
}

void set_chosen(SearchSettings& settings, Group group, int value) {
    if (group == input_group)
        settings.input_kind = static_cast<InputKind>(value);
    else if (group == case_group)
        settings.case_mode = static_cast<CaseMode>(value);
    else
        settings.start_mode = static_cast<StartMode>(value);
}

void put_mark(Group group, int value, uint8_t glyph) {
    set_attr(colour::window_mark);
    settings_window.put_glyph(group_row[group] + value, mark_col, glyph);
}

void draw_dialog(SearchSettings& settings) {
    settings_window.open();
    settings_window.put_legends({"ENTER continue", "ESC quit"});
    static const char* const labels[] = {"Input as .....", "Case .........", "Start from ..."};
    for (int group = input_group; group <= start_group; ++group)
        settings_window.put(group_row[group], label_col, labels[group]);
    set_attr(colour::window_dim);
    for (const Option& option : options)
        settings_window.put(group_row[option.group] + option.value, option_col, option.text);
    for (int group = input_group; group <= start_group; ++group)
        put_mark(Group(group), chosen(settings, Group(group)), check_mark);
}

const Option* option_for_key(uint16_t code) {
    for (const Option& option : options)
        if (option.key == code) return &option;
    return nullptr;
}

void choose(SearchSettings& settings, const Option& option) {
    int before = chosen(settings, option.group);
    if (before == option.value) return;
    put_mark(option.group, before, ' ');
    set_chosen(settings, option.group, option.value);
    put_mark(option.group, option.value, check_mark);
}

}  // namespace

DialogEnd search_settings_dialog(SearchSettings& settings) {
    draw_dialog(settings);
    for (;;) {
        move_to(79, 25);
        uint16_t code = wait_key();
        if (code == key::enter || code == key::escape) {
            settings_window.close();
            return code == key::enter ? DialogEnd::accepted : DialogEnd::quit;
        }
        if (const Option* option = option_for_key(code))
            choose(settings, *option);
        else
            beep(20);
    }
}
