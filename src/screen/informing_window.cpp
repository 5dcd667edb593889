// open_informing_window and close_on_enter: the one way every information
// window opens and goes.
#include "screen/informing_window.h"

#include "console/console.h"
#include "console/keys.h"
#include "console/type_ahead.h"

void open_informing_window(const Window& window) {
    window.open();
    window.put_legend("ENTER continue");
}

void close_on_enter(const Window& window) {
    wait_for_enter();
    window.close();
}

void wait_for_enter() {
    wait_for_enter_or(control_char::enter);
}

uint8_t wait_for_enter_or(uint8_t other) {
    move_to(79, 25);
    drop_waiting_keys();
    for (;;) {
        uint8_t character = read_char();
        if (character == control_char::enter || character == other) return character;
        beep(20);
        drop_waiting_keys();
    }
}
