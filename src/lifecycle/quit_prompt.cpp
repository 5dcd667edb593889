// quit_prompt: the last question before the program ends.
#include "lifecycle/quit_prompt.h"

#include <unistd.h>

#include "journal/journal.h"
#include "screen/console.h"
#include "screen/window.h"

uint8_t read_yes_no() {
    for (;;) {
        drop_waiting_keys();
        uint8_t character = read_char();
        switch (character) {
            case 0x0D:
            case 0x1B:
            case 'y':
            case 'Y':
            case 'n':
            case 'N': return character;
        }
        beep(20);
    }
}

Next quit_prompt(Session& session) {
    box_window(window_op::open, 22, 10, 59, 16, "Quit?", 4, 14);
    move_to(50, 16);
    con_print("ESC quit");
    set_attr(0x4F);
    move_to(24, 12);
    con_print("Do you really want to quit (y/n) ?");
    move_to(39, 14);
    con_print("( )");
    move_to(40, 14);
    con_print("y\b");
    uint8_t answer = read_yes_no();
    if (answer == 0x1B || answer == 'n' || answer == 'N') {
        box_window(window_op::close, 22, 10, 59, 16, "", 0, 0);
        return Next::stay;
    }
    close(session.files.target_stream);
    session.files.target_stream = -1;
    if (session.files.keep_journal)
        close_journal(session.files);
    else
        delete_journal(session.files);
    set_attr(0x07);
    clear_screen();
    return Next::quit;
}
