// beep: the short tone that answers a refused key.
#include "console/type_ahead.h"

#include "console/console.h"

void beep(int ms) {
    tone_on(1000);
    pause_ms(ms);
    tone_off();
}
