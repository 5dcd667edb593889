// shell_command: F6 hands the terminal to the user's command interpreter and
// puts the screen back when it ends.
#include <cstdint>

#include "console/console.h"
#include "screen/informing_window.h"
#include "screen/paint_view.h"
#include "tools/run_shell.h"
#include "viewer/commands.h"
#include "viewer/land_on.h"
#include "viewer/movement.h"

namespace {

constexpr Window error_window{23, 10, 57, 16, "Error", colour::alert};

// Writing the 80th character of a bar takes the cursor to the next row, so
// the interpreter's output starts on row 3.
void draw_shell_bars() {
    set_attr(colour::plain);
    clear_screen();
    set_attr(colour::shell_title_bar);
    clear_to_eol();
    con_print("%-80s", "Pemrod v1.0a");
    set_attr(colour::shell_hint_bar);
    clear_to_eol();
    con_print("%23s%s%23s", "", "Type exit to return to Pemrod ....", "");
    set_attr(colour::plain);
}

void show_shell_error(ShellResult result) {
    open_informing_window(error_window);
    set_attr(colour::alert_text);
    if (result == ShellResult::not_found)
        error_window.put(3, 7, "Can't find COMMAND.COM");
    else
        error_window.put(3, 2, "Not enough memory for DOS shell");
    close_on_enter(error_window);
}

}  // namespace

Next shell_command(Session& session) {
    uint8_t screen_image[2 * screen_columns * screen_rows];
    save_cells(1, 1, screen_columns, screen_rows, screen_image);
    draw_shell_bars();
    // The terminal goes back to its normal mode with the bars on it.
    console_suspend();
    ShellResult result = run_shell();
    // The screen is put back first, with the page as the file holds it now
    // (the shell may have changed it), so the full repaint shows it.
    restore_cells(1, 1, screen_columns, screen_rows, screen_image);
    show_page_from_file(session);
    paint_view(session);
    console_resume();
    if (result != ShellResult::ran) show_shell_error(result);
    return Next::stay;
}
