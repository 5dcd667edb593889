// The beep that answers a refused key, and the keys typed ahead that it and
// every wait for a new key drop.
#pragma once

#include <cstdint>

void beep(int ms);

// Drops the keys that came while the program was busy since it took the
// last one; a paste and the keys typed with the last one stay.
void drop_waiting_keys();

// Drops the keys typed ahead, then waits for a new one.
uint16_t wait_key();
