// shell_command: F6 hands the terminal to the user's command interpreter and
// puts the screen back when it ends.
#include <cstdint>
#include <vector>

#include "console/console.h"
#include "screen/informing_window.h"
#include "screen/page_geometry.h"
#include "screen/paint_view.h"
#include "tools/run_shell.h"
#include "tools/tools.h"
#include "viewer/commit_run.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

constexpr Window error_window{23, 10, 57, 16, "Error", colour::alert};

// Two bars as wide as the screen; the interpreter's output starts on the
// row below them, where the cursor is left.
void draw_shell_bars() {
    constexpr char hint[] = "Type exit to return to Pemrod ....";
    int columns = page_geometry().columns;
    set_attr(colour::plain);
    clear_screen();
    set_attr(colour::shell_title_bar);
    fill_cells(1, columns, 1, ' ');
    con_print("Pemrod v1.0a");
    set_attr(colour::shell_hint_bar);
    fill_cells(1, columns, 2, ' ');
    move_to((columns - static_cast<int>(sizeof hint - 1)) / 2 + 1, 2);
    con_print("%s", hint);
    set_attr(colour::plain);
    move_to(1, 3);
}

void show_shell_error(ShellResult result) {
    open_informing_window(error_window);
    set_attr(colour::alert_text);
    if (result == ShellResult::not_found)
        error_window.put(7, 3, "Can't find COMMAND.COM");
    else
        error_window.put(2, 3, "Not enough memory for DOS shell");
    close_on_enter(error_window);
}

}  // namespace

Next shell_command(Session& session) {
    // The shell's programs see the file as the disk holds it.
    sync_typed_bytes(session);
    const Screen& screen = console_screen();
    std::vector<uint8_t> screen_image(2 * screen.columns * screen.rows);
    save_cells(1, 1, screen.columns, screen.rows, screen_image.data());
    draw_shell_bars();
    // The terminal goes back to its normal mode with the bars on it.
    console_suspend();
    ShellResult result = run_shell();
    // The screen is put back first, with the page as the file holds it now
    // (the shell may have changed it), so the full repaint shows it.
    restore_cells(1, 1, screen.columns, screen.rows, screen_image.data());
    show_page_from_file(session);
    paint_view(session);
    console_resume();
    if (result != ShellResult::ran) show_shell_error(result);
    return Next::stay;
}
