// The beep that answers a refused key, and the keys typed ahead that it and
// every wait for a new key drop.
#pragma once

#include <cstdint>

void beep(int ms);

// Reads and drops every key already waiting, up to a paste.
void drop_waiting_keys();

// Drops the keys typed ahead, then waits for a new one.
uint16_t wait_key();
