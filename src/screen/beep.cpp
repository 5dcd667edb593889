// beep and the small key habits every window shares.
#include "screen/console.h"
#include "screen/window.h"

void beep(int ms) {
    tone_on(1000);
    pause_ms(ms);
    tone_off();
}

void drop_waiting_keys() {
    while (key_waiting()) read_char();
}

void wait_for_enter() {
    move_to(79, 25);
    drop_waiting_keys();
    while (read_char() != 0x0D) {
        beep(20);
        drop_waiting_keys();
    }
}
