// beep, wait_key, and the drop of keys typed ahead that goes before both.
#include "console/type_ahead.h"

#include "console/console.h"

namespace {

// Work that ends within a tenth of a second looks instant to the user, so
// keys that came sooner were typed in one go with the one before (a burst
// from tmux, a paste on a terminal that does not mark it, a fast typist
// over a slow link, a key held down), not pressed again at a program that
// seemed stuck. The program's own work on a key takes well under a
// millisecond, and a lone ESC waits 50 ms to be known as one: both stay
// inside it. Keys pressed during a search or a slow page read come later.
constexpr int64_t busy_ms = 100;

}  // namespace

void beep(int ms) {
    tone_on(1000);
    pause_ms(ms);
    tone_off();
}

// Only keys that came when the program had been busy for a while since it
// took the last one are dropped; the rest are taken in turn. After a beep
// this keeps the keys that came with the refused one: they were typed
// before the beep could be heard, so they are meant as typed, just as when
// typed slowly. A paste is the user's own text, not keys typed in haste:
// it stays.
void drop_waiting_keys() {
    drop_keys_arrived_after(key_taken_ms() + busy_ms);
}

uint16_t wait_key() {
    drop_waiting_keys();
    return read_key();
}
