// tell_moved_journal: the window that says where an earlier run's journal
// went, and how its changes are undone.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "screen/informing_window.h"
#include "viewer/edit.h"

namespace {

struct MovedLayout {
    Window window{5, 9, 76, 16, "Earlier changes kept", colour::window};
    int first_text_row = 2;
    int text_col = 3;
};
constexpr MovedLayout layout;

}  // namespace

void tell_moved_journal(const MovedJournal& moved) {
    if (moved.name.empty()) return;
    char lines[4][80];
    // pemrod.dat or pemrod64.dat, as the kept name says.
    std::string journal = moved.name.substr(0, moved.name.rfind('.'));
    snprintf(lines[0], sizeof lines[0], "%s held %lld change%s left by an earlier run of Pemrod.",
             journal.c_str(), static_cast<long long>(moved.records), moved.records == 1 ? "" : "s");
    snprintf(lines[1], sizeof lines[1], "They are kept as %s; this run has a new %s.", moved.name.c_str(),
             journal.c_str());
    snprintf(lines[2], sizeof lines[2], "To undo them:  pemrod --undo FILE %s", moved.name.c_str());
    snprintf(lines[3], sizeof lines[3], "with FILE the file that run changed.");
    open_informing_window(layout.window);
    for (int i = 0; i < 4; ++i) layout.window.put(layout.first_text_row + i, layout.text_col, lines[i]);
    close_on_enter(layout.window);
}
