// beep, and the drop of keys typed ahead that follows every refusal.
#include "screen/console.h"
#include "screen/window.h"

void beep(int ms) {
    tone_on(1000);
    pause_ms(ms);
    tone_off();
}

// A paste is the user's own text, not keys typed in haste: it stays.
void drop_waiting_keys() {
    while (key_waiting() && !paste_waiting()) read_char();
}
