// Reads the terminal's description once and expands each string the
// renderer uses into plain bytes, or into text and numbers for the moves.
#include "terminal/terminal_strings.h"

#include <cstdlib>
#include <cstring>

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

}  // namespace

bool read_terminal_strings(TerminalStrings& strings, bool utf8) {
    strings = TerminalStrings{};
    strings.move = numbered("cup", 2);
    if (!strings.move.present()) return false;
    strings.utf8 = utf8;
    strings.auto_margins = terminfo_flag("am");
    strings.wrap_waits = terminfo_flag("xenl");
    strings.erase_in_colour = terminfo_flag("bce");
    strings.move_in_style = terminfo_flag("msgr");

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

    strings.clear = expanded("clear");
    strings.carriage_return = expanded("cr");
    if (strings.carriage_return.empty()) strings.carriage_return = "\r";
    strings.left1 = expanded("cub1");
    strings.right1 = expanded("cuf1");
    strings.up1 = expanded("cuu1");
    strings.down1 = expanded("cud1");
    strings.column = numbered("hpa", 1);
    strings.row = numbered("vpa", 1);
    strings.right = numbered("cuf", 1);
    strings.left = numbered("cub", 1);
    strings.up = numbered("cuu", 1);
    strings.down = numbered("cud", 1);
    strings.insert = numbered("ich", 1);
    strings.repeat = repeat_after_glyph();

    strings.margins_off = expanded("rmam");
    strings.margins_on = expanded("smam");
    if (strings.margins_off.empty() || strings.margins_on.empty()) strings.margins_off.clear();
    strings.insert_on = expanded("smir");
    strings.insert_off = expanded("rmir");
    if (strings.insert_on.empty() || strings.insert_off.empty()) strings.insert_on.clear();
    strings.insert1 = expanded("ich1");

    strings.alt_on = expanded("smacs");
    strings.alt_off = expanded("rmacs");
    if (strings.alt_on.empty() || strings.alt_off.empty()) strings.alt_on.clear();
    strings.alt_enable = expanded("enacs");
    read_line_drawing(strings);

    std::string plain = expanded("sgr0");
    strings.plain = sgr_of(plain);
    strings.plain_ends_alt = !strings.alt_off.empty() && plain.find(strings.alt_off) != std::string::npos;
    strings.bold = sgr_of(expanded("bold"));
    std::string reverse = expanded("rev");
    strings.reverse = sgr_of(reverse.empty() ? expanded("smso") : reverse);
    strings.underline = sgr_of(expanded("smul"));

    strings.bell = expanded("bel");
    if (strings.bell.empty()) strings.bell = "\a";
    strings.erase_line = expanded("el");
    strings.enter_screen = expanded("smcup");
    strings.leave_screen = expanded("rmcup");
    strings.cursor_shown = expanded("cnorm");
    strings.cursor_hidden = expanded("civis");

    strings.keypad_off = expanded("rmkx");
    strings.scroll_region = numbered("csr", 2);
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
