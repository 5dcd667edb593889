// put_number: a figure zero-filled to its digits, as the header and the row
// labels show it.
#include "screen/put_number.h"

#include "console/console.h"

void put_number(int64_t value, int digits, int base, bool upper) {
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[20];
    if (digits > 20) digits = 20;
    uint64_t rest = static_cast<uint64_t>(value);
    for (int i = digits - 1; i >= 0; --i, rest /= base) text[i] = symbols[rest % base];
    con_write(text, digits);
}
