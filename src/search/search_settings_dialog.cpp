// search_settings_dialog: the "Search Settings" window of nine choices, and
// three more kept out of sight while they stand at their defaults.
#include <cstdio>
#include <cstring>

#include "console/console.h"
#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/page_geometry.h"
#include "screen/window.h"
#include "search/search.h"

namespace {

// Draws a window of settings and changes them in place as keys are pressed, until Enter or ESC
// closes it. One table pairs function keys with the choices of three exclusive groups, the other
// pairs letters with functions that step a setting. A key is looked up among the choices first,
// then among the letters, and beeps when it is in neither. The caller's SearchSettings is the only
// record of what is chosen: the window is drawn from it, and after a change only the marks or the
// row concerned are drawn again.
constexpr Window settings_window{14, 6, 67, 20, "Search Settings", colour::window};
// The mark goes between the brackets of an option's text: in "F1  ( ) Hex" the blank is character
// 5, counted from 0, so 18 + 5 = 23.
constexpr int label_col = 2, option_col = 18, mark_col = 23;
constexpr uint8_t check_mark = 0xFB;

enum Group { input_group, case_group, start_group };

// A choice's value is its line in its group, counted from the group's
// first: the enum's own value.
struct Option {
    uint16_t key;
    const char* text;
    Group group;
    int value;
};

// The result serves as a row offset, so the enumerators have to run from 0 in the order the
// options are listed.
template <typename Mode>
constexpr int line_of(Mode mode) {
    return static_cast<int>(mode);
}

const Option options[] = {
    {key::f1, "F1  ( ) Hex", input_group, line_of(InputKind::hex)},
    {key::f2, "F2  ( ) Ascii", input_group, line_of(InputKind::ascii)},
    {key::f3, "F3  ( ) Decimal", input_group, line_of(InputKind::decimal)},
    {key::f4, "F4  ( ) Specific", case_group, line_of(CaseMode::specific)},
    {key::f5, "F5  ( ) Un-specific", case_group, line_of(CaseMode::unspecific)},
    {key::f6, "F6  ( ) Current position, forward", start_group, line_of(StartMode::cursor_forward)},
    {key::f7, "F7  ( ) Start of file, forward", start_group, line_of(StartMode::start_forward)},
    {key::f8, "F8  ( ) Current position, backward", start_group, line_of(StartMode::cursor_backward)},
    {key::f9, "F9  ( ) End of file, backward", start_group, line_of(StartMode::end_backward)},
};

// First row of each group, indexed by Group: input takes rows 2 to 4, case 6 and 7, start 9 to 12.
// A longer group must still end before the next one, or before more_row.
const int group_row[] = {2, 6, 9};

void turn_byte_order(SearchSettings& settings) {
    settings.byte_order = static_cast<int16_t>(1 - settings.byte_order);
}

// The fewest bytes, then 2, 4 and 8, then the fewest again.
void step_decimal_width(SearchSettings& settings) {
    int16_t width = settings.decimal_width;
    // 0 needs its own case, since doubling it would never leave 0.
    settings.decimal_width = static_cast<int16_t>(width == 0 ? 2 : width == 8 ? 0 : 2 * width);
}

void turn_wrap(SearchSettings& settings) {
    settings.wrap = !settings.wrap;
}

// Letters, since F1 to F9 are the nine choices and F10 is a menu key on
// many desktops; either case.
struct MoreKey {
    // In lower case, as more_key_for lowers a typed letter before it compares.
    char letter;
    void (*change)(SearchSettings& settings);
};

const MoreKey more_keys[] = {
    {'l', turn_byte_order},
    {'b', step_decimal_width},
    {'w', turn_wrap},
};

// The row under the start group: blank while the three stand at their
// defaults, as the window always was.
constexpr int more_row = 13;

void draw_more(const SearchSettings& settings) {
    // Each part brings two leading blanks as its separator, and put skips the first pair.
    // Little-endian with a width of 4 shows as "L Little-endian  B 4 bytes". All three parts come
    // to 36 characters, so the strcat calls stay within the 60.
    char line[60] = "";
    if (settings.byte_order == 1) strcat(line, "  L Little-endian");
    if (settings.decimal_width != 0)
        snprintf(line + strlen(line), sizeof line - strlen(line), "  B %d bytes", settings.decimal_width);
    if (settings.wrap) strcat(line, "  W Wrap");
    set_attr(colour::window);
    // Blanked before the test for an empty line, so that settings back at their defaults leave no
    // old text.
    settings_window.blank_row(more_row);
    if (line[0] == 0) return;
    settings_window.put(label_col, more_row, "Also .........");
    set_attr(colour::window_dim);
    settings_window.put(option_col, more_row, line + 2);
}

const MoreKey* more_key_for(uint16_t code) {
    uint8_t character = code & 0xFF;
    if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
    for (const MoreKey& more : more_keys)
        if (more.letter == character) return &more;
    return nullptr;
}

int chosen(const SearchSettings& settings, Group group) {
    if (group == input_group) return line_of(settings.input_kind);
    if (group == case_group) return line_of(settings.case_mode);
    // What is neither input nor case counts as start, here and in set_choice: a new group needs a
    // branch in both.
    return line_of(settings.start_mode);
}

void set_choice(SearchSettings& settings, const Option& option) {
    if (option.group == input_group)
        settings.input_kind = static_cast<InputKind>(option.value);
    else if (option.group == case_group)
        settings.case_mode = static_cast<CaseMode>(option.value);
    else
        settings.start_mode = static_cast<StartMode>(option.value);
}

void put_mark(Group group, int value, uint8_t glyph) {
    set_attr(colour::window_mark);
    settings_window.put_glyph(mark_col, group_row[group] + value, glyph);
}

void draw_dialog(SearchSettings& settings) {
    settings_window.open();
    settings_window.put_legends({"ENTER continue", "ESC quit"});
    static const char* const labels[] = {"Input as .....", "Case .........", "Start from ..."};
    for (int group = input_group; group <= start_group; ++group)
        settings_window.put(label_col, group_row[group], labels[group]);
    set_attr(colour::window_dim);
    for (const Option& option : options)
        settings_window.put(option_col, group_row[option.group] + option.value, option.text);
    for (int group = input_group; group <= start_group; ++group)
        put_mark(Group(group), chosen(settings, Group(group)), check_mark);
    if (settings.byte_order != 0 || settings.decimal_width != 0 || settings.wrap) draw_more(settings);
}

const Option* option_for_key(uint16_t code) {
    for (const Option& option : options)
        if (option.key == code) return &option;
    return nullptr;
}

void choose(SearchSettings& settings, const Option& option) {
    // Read before set_choice, which overwrites the only record of the marked row. From Hex to
    // Decimal, before is 0 and the new value 2: row 2 is cleared, row 4 marked.
    int before = chosen(settings, option.group);
    if (before == option.value) return;
    put_mark(option.group, before, ' ');
    set_choice(settings, option);
    put_mark(option.group, option.value, check_mark);
}

}  // namespace

DialogEnd search_settings_dialog(SearchSettings& settings) {
    draw_dialog(settings);
    for (;;) {
        park_cursor();
        uint16_t code = read_key();
        if (code == key::enter || code == key::escape) {
            settings_window.close();
            return code == key::enter ? DialogEnd::accepted : DialogEnd::quit;
        }
        if (const Option* option = option_for_key(code)) {
            choose(settings, *option);
        } else if (const MoreKey* more = more_key_for(code)) {
            more->change(settings);
            draw_more(settings);
        } else {
            beep(20);
        }
    }
}
