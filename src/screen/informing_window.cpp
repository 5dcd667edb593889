// open_informing_window and close_on_enter: the one way every information
// window opens and goes.
#include "screen/informing_window.h"

#include "console/console.h"
#include "console/keys.h"
#include "console/type_ahead.h"
#include "screen/page_geometry.h"

void open_informing_window(const Window& window) {
    window.open();
    window.put_legend("ENTER continue");
}

void close_on_enter(const Window& window) {
    wait_for_enter();
    window.close();
}

void wait_for_enter() {
    park_cursor();
    console_present();
    drop_waiting_keys();
    while (read_key() != key::enter) beep(20);
}
