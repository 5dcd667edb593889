// open_informing_window and close_on_enter: the one way every information
// window opens and goes.
#include "screen/informing_window.h"

#include "console/console.h"
#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/page_geometry.h"

// Opens a window with its legend and holds it until Enter. Each wait ends in wait_for_enter_or,
// where the window is presented before waiting keys are dropped; a plain wait passes Enter as the
// other key too.
void open_informing_window(const Window& window) {
    window.open();
    window.put_legend("ENTER continue");
}

void close_on_enter(const Window& window) {
    wait_for_enter();
    window.close();
}

void wait_for_enter() {
    wait_for_enter_or(key::enter);
}

uint16_t wait_for_enter_or(uint16_t other) {
    park_cursor();
    console_present();
    drop_waiting_keys();
    for (;;) {
        uint16_t code = read_key();
        if (code == key::enter || code == other) return code;
        beep(20);
    }
}
