// beep, wait_key, and the drop of keys typed ahead that goes before both.
#include "console/type_ahead.h"

#include "console/console.h"

void beep(int ms) {
    tone_on(1000);
    pause_ms(ms);
    tone_off();
}

// A paste is the user's own text, not keys typed in haste: it stays.
void drop_waiting_keys() {
    while (key_waiting() && !paste_waiting()) read_char();
}

uint16_t wait_key() {
    drop_waiting_keys();
    return read_key();
}
