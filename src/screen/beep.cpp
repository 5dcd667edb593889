// beep, and the drop of keys typed ahead that follows every refusal.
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
