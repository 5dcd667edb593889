// Reads the terminal's description once and expands each string the
// renderer uses into plain bytes, or into text and numbers for the moves.
#include "terminal/terminal_strings.h"

#include <cstdlib>
#include <cstring>
#include <variant>

#include "terminal/terminal_colours.h"
#include "terminal/terminfo.h"

namespace {

std::string expanded(const char* name) {
    return terminfo_sent(terminfo_string(name));
}

constexpr int probe_a = 1009, probe_b = 2017;

// Takes the string filled with two unlikely numbers apart: each run of
// digits within reach of a probe is that parameter.
Numbered pieces_of(const std::string& text, int params) {
    Numbered numbered;
    Numbered::Piece piece;
    for (size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            piece.text += text[i++];
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        long value = strtol(text.substr(i, end - i).c_str(), nullptr, 10);
        if (labs(value - probe_a) <= 2) {
            piece.param = 0;
            piece.offset = static_cast<int>(value - probe_a);
        } else if (params == 2 && labs(value - probe_b) <= 2) {
            piece.param = 1;
            piece.offset = static_cast<int>(value - probe_b);
        } else {
            piece.text.append(text, i, end - i);
            i = end;
            continue;
        }
        numbered.pieces.push_back(piece);
        piece = Numbered::Piece{};
        i = end;
    }
    if (!piece.text.empty()) numbered.pieces.push_back(piece);
    int uses[2] = {0, 0};
    for (const Numbered::Piece& each : numbered.pieces) {
        numbered.fixed += static_cast<int>(each.text.size());
        if (each.param < 0) continue;
        ++uses[each.param];
        numbered.sends[each.param] = true;
        numbered.offsets[each.param] = each.offset;
    }
    numbered.simple = uses[0] <= 1 && uses[1] <= 1;
    return numbered;
}

std::string filled_in(const Numbered& numbered, int a, int b) {
    std::string text;
    numbered_append(text, numbered, a, b);
    return text;
}

// The pieces, when they give what tparm gives for every number a screen
// uses; else the string itself, for tparm.
Numbered numbered(const char* name, int params) {
    const char* value = terminfo_string(name);
    if (!value) return {};
    Numbered result = pieces_of(terminfo_fill(value, probe_a, probe_b), params);
    const int checks[][2] = {{0, 0}, {9, 99}};  // one digit and two, padding shows
    for (auto [a, b] : checks)
        if (filled_in(result, a, b) != terminfo_fill(value, a, b)) {
            Numbered raw;
            raw.raw = value;
            return raw;
        }
    return result;
}

// rep's first parameter is the glyph, sent before the count: what follows
// it is kept, to go after any glyph, however many bytes it takes.
Numbered repeat_after_glyph() {
    const char* value = terminfo_string("rep");
    if (!value) return {};
    std::string probe = terminfo_fill(value, 'Q', probe_b);
    if (probe.empty() || probe[0] != 'Q') return {};
    Numbered result = pieces_of(probe.substr(1), 2);
    for (int count : {1, 10})
        if ("Q" + filled_in(result, 0, count) != terminfo_fill(value, 'Q', count)) return {};
    return result;
}

Sgr sgr_of(const std::string& text) {
    Sgr sgr;
    sgr.whole = text;
    size_t start = text.find("\x1b[");
    if (start == std::string::npos) return sgr;
    size_t end = start + 2;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) ++end;
    if (end >= text.size() || text[end] != 'm') return sgr;
    if (text.find("\x1b[", end) != std::string::npos) return sgr;
    sgr.before = text.substr(0, start);
    sgr.params = text.substr(start + 2, end - start - 2);
    sgr.after = text.substr(end + 1);
    sgr.merges = true;
    return sgr;
}

void read_line_drawing(TerminalStrings& strings) {
    const char* pairs = terminfo_string("acsc");
    if (!pairs || strings.alt_on.empty()) return;
    for (size_t i = 0; pairs[i] && pairs[i + 1]; i += 2) {
        unsigned char letter = static_cast<unsigned char>(pairs[i]);
        if (letter < 128) strings.line_drawing[letter] = pairs[i + 1];
    }
}

// Where each capability goes: a flag, a string sent as it is, one with
// numbers, or one whose SGR part may merge with others.
using Field = std::variant<bool TerminalStrings::*, std::string TerminalStrings::*,
                           Numbered TerminalStrings::*, Sgr TerminalStrings::*>;

// One capability the renderer uses. A string the terminal lacks is or_else's
// when that one is there, else the fallback's bytes.
struct Capability {
    Field field;
    const char* name;
    int params = 0;  // the numbers a Numbered string takes
    const char* or_else = nullptr;
    const char* fallback = "";
};

using T = TerminalStrings;
const Capability capabilities[] = {
    {&T::auto_margins, "am"},
    {&T::wrap_waits, "xenl"},
    {&T::erase_in_colour, "bce"},
    {&T::move_in_style, "msgr"},
    {&T::clear, "clear"},
    {&T::carriage_return, "cr", 0, nullptr, "\r"},
    {&T::left1, "cub1"},
    {&T::right1, "cuf1"},
    {&T::up1, "cuu1"},
    {&T::down1, "cud1"},
    {&T::column, "hpa", 1},
    {&T::row, "vpa", 1},
    {&T::right, "cuf", 1},
    {&T::left, "cub", 1},
    {&T::up, "cuu", 1},
    {&T::down, "cud", 1},
    {&T::insert, "ich", 1},
    {&T::margins_off, "rmam"},
    {&T::margins_on, "smam"},
    {&T::insert_on, "smir"},
    {&T::insert_off, "rmir"},
    {&T::insert1, "ich1"},
    {&T::alt_on, "smacs"},
    {&T::alt_off, "rmacs"},
    {&T::alt_enable, "enacs"},
    {&T::plain, "sgr0"},
    {&T::bold, "bold"},
    {&T::reverse, "rev", 0, "smso"},
    {&T::underline, "smul"},
    {&T::bell, "bel", 0, nullptr, "\a"},
    {&T::erase_line, "el"},
    {&T::enter_screen, "smcup"},
    {&T::leave_screen, "rmcup"},
    {&T::cursor_shown, "cnorm"},
    {&T::cursor_hidden, "civis"},
    {&T::keypad_off, "rmkx"},
    {&T::scroll_region, "csr", 2},
};

// Strings that work only together: the renderer looks at the first, which
// is cleared when either is missing.
struct BothOrNeither {
    std::string TerminalStrings::*first;
    std::string TerminalStrings::*second;
};
const BothOrNeither pairs[] = {
    {&T::margins_off, &T::margins_on},
    {&T::insert_on, &T::insert_off},
    {&T::alt_on, &T::alt_off},
};

void read_capability(TerminalStrings& strings, const Capability& capability) {
    if (auto flag = std::get_if<bool T::*>(&capability.field)) {
        strings.** flag = terminfo_flag(capability.name);
        return;
    }
    if (auto with_numbers = std::get_if<Numbered T::*>(&capability.field)) {
        strings.** with_numbers = numbered(capability.name, capability.params);
        return;
    }
    std::string text = expanded(capability.name);
    if (text.empty() && capability.or_else) text = expanded(capability.or_else);
    if (text.empty()) text = capability.fallback;
    if (auto sgr = std::get_if<Sgr T::*>(&capability.field))
        strings.** sgr = sgr_of(text);
    else
        strings.*std::get<std::string T::*>(capability.field) = std::move(text);
}

// The colour strings are a choice between two sets, with what ncv forbids.
void read_colours(TerminalStrings& strings) {
    int colours = terminfo_number("colors");
    bool ansi = terminfo_string("setaf") && terminfo_string("setab");
    bool old = terminfo_string("setf") && terminfo_string("setb");
    strings.colours = colours >= 8 && (ansi || old) ? colours : 0;
    if (strings.colours > 0) {
        strings.colour_strings[0] = terminfo_string(ansi ? "setaf" : "setf");
        strings.colour_strings[1] = terminfo_string(ansi ? "setab" : "setb");
        strings.ansi_colours = ansi;
    }
    int no_colour_video = terminfo_number("ncv");
    strings.bold_with_colour = strings.colours == 0 || no_colour_video < 0 || !(no_colour_video & 32);
}

}  // namespace

bool read_terminal_strings(TerminalStrings& strings, bool utf8) {
    strings = TerminalStrings{};
    strings.move = numbered("cup", 2);
    if (!strings.move.present()) return false;
    strings.utf8 = utf8;
    for (const Capability& capability : capabilities) read_capability(strings, capability);
    for (const BothOrNeither& pair : pairs)
        if ((strings.*pair.first).empty() || (strings.*pair.second).empty()) (strings.*pair.first).clear();
    // rep's first number is a glyph, not a count.
    strings.repeat = repeat_after_glyph();
    read_colours(strings);
    read_line_drawing(strings);
    strings.plain_ends_alt =
        !strings.alt_off.empty() && strings.plain.whole.find(strings.alt_off) != std::string::npos;
    if (const char* mouse = terminfo_string("XM")) strings.mouse_off = terminfo_fill(mouse, 0, 0);
    strings.has_mouse = terminfo_string("kmous") != nullptr;
    strings.vt100_modes = expanded("cup").rfind("\x1b[", 0) == 0;
    return true;
}

const Sgr& colour_sgr(TerminalStrings& strings, bool background, int colour) {
    Sgr& sgr = (background ? strings.background : strings.foreground)[colour];
    if (!sgr.merges && sgr.whole.empty()) {
        // The older setf and setb number colours blue before red.
        int number = strings.ansi_colours ? colour : terminal_colour(colour);
        sgr = sgr_of(terminfo_fill(strings.colour_strings[background], number, 0));
    }
    return sgr;
}
