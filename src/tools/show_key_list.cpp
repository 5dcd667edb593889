// show_key_list: Ctrl+G, on the main screen or in the help box, lists every
// key of the key table, screen by screen, in a window that scrolls.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/page_geometry.h"
#include "screen/window.h"
#include "tools/manual_place.h"
#include "tools/tools.h"

namespace {

// From the header's row to the row above the legend, a column of backdrop
// on either side: the screen's own corners, given as a Window takes them,
// on the 80x25 screen.
Window list_window() {
    const PageGeometry& geometry = page_geometry();
    int width = geometry.columns - 3;
    int left = (geometry.columns + 2 - width) / 2 - geometry.window_shift_col;
    int top = geometry.header_row - geometry.window_shift_row;
    int bottom = geometry.legend_row - 1 - geometry.window_shift_row;
    return {left, top, left + width, bottom, "Keys", colour::window};
}
// In the window's own columns: the key's name, then what it does.
constexpr int key_col = 2, what_col = 16;
int shown_rows() {
    return list_window().height() - 1;
}
int inner_width() {
    return list_window().width() - 1;
}

struct ListLine {
    std::string key;  // a key's name, or a heading
    std::string what;
    bool heading = false;
};

void add_binding(std::vector<ListLine>& lines, const KeyBinding& binding) {
    std::string what = binding.what;
    const char* key = binding.key_name;
    for (size_t start = 0;;) {
        size_t end = what.find('\n', start);
        lines.push_back({key, what.substr(start, end - start)});
        if (end == std::string::npos) return;
        key = "";
        start = end + 1;
    }
}

// The manual's place on a line of its own, its start cut where it is too long.
std::string manual_line() {
    std::string place = manual_place() + "/MANUAL.DOC";
    int room = inner_width() - 2 * key_col;
    if (static_cast<int>(place.size()) > room) place = "..." + place.substr(place.size() - (room - 3));
    return place;
}

std::vector<ListLine> list_lines(const KeyTable& keys) {
    std::vector<ListLine> lines = {
        {"Every key, screen by screen. The manual tells the rest:", ""},
        {manual_line(), ""},
    };
    for (int screen = 0; screen < key_screen_count; ++screen) {
        lines.push_back({});
        lines.push_back({key_screen_title(KeyScreen(screen)), "", true});
        for (const KeyBinding& binding : keys.of(KeyScreen(screen))) add_binding(lines, binding);
    }
    return lines;
}

void show_lines(const std::vector<ListLine>& lines, int top) {
    Window window = list_window();
    int count = static_cast<int>(lines.size());
    int shown = shown_rows(), inner = inner_width();
    for (int row = 0; row < shown; ++row) {
        const ListLine* line = top + row < count ? &lines[top + row] : nullptr;
        set_attr(line && line->heading ? colour::window_mark : colour::window);
        window.move_to(1, row + 1);
        if (!line)
            con_print("%*s", inner, "");
        else if (line->what.empty())
            con_print("%*s%-*s", key_col - 1, "", inner - key_col + 1, line->key.c_str());
        else
            con_print("%*s%-*s%-*s", key_col - 1, "", what_col - key_col, line->key.c_str(),
                      inner - what_col + 1, line->what.c_str());
    }
    // Where the window stands in the list, on its top edge.
    char place[32];
    int last = top + shown < count ? top + shown : count;
    int length = snprintf(place, sizeof place, " %d-%d of %d ", top + 1, last, count);
    set_attr(colour::window);
    window.put(window.width() - 2 - length, 0, place);
}

// Where a scroll key takes the first line shown; false for any other key.
bool scrolled(uint16_t code, int top, int most, int& next) {
    int shown = shown_rows();
    switch (code) {
        case key::up: next = top - 1; break;
        case key::down: next = top + 1; break;
        case key::page_up: next = top - shown; break;
        case key::page_down: next = top + shown; break;
        default: return false;
    }
    next = std::clamp(next, 0, most);
    return true;
}

struct ShownList {
    std::vector<ListLine> lines;
    int top = 0;
    // The first line shown at the list's end, for the window's height now.
    int most() const { return std::max(0, static_cast<int>(lines.size()) - shown_rows()); }
};

// Opened again at the new size after a resize, the same first line shown
// where the list still reaches that far.
void open_list(void* context) {
    ShownList& list = *static_cast<ShownList*>(context);
    list.top = std::min(list.top, list.most());
    Window window = list_window();
    window.open();
    window.put_legends({"UP DOWN PGUP PGDN scroll", "ENTER continue", "ESC quit"});
    show_lines(list.lines, list.top);
    set_window_redraw(open_list, &list);
    park_cursor();
}

}  // namespace

Next show_key_list(Session&, const KeyTable& keys) {
    ShownList list{list_lines(keys)};
    open_list(&list);
    for (;;) {
        park_cursor();
        uint16_t code = read_key();
        if (code == key::enter || code == key::escape) break;
        int next;
        // At either end, and where it all fits, a scroll key only beeps.
        if (!scrolled(code, list.top, list.most(), next) || next == list.top) {
            beep(20);
            continue;
        }
        list.top = next;
        show_lines(list.lines, list.top);
    }
    list_window().close();
    return Next::stay;
}
