// The beep that answers a refused key. Keys typed ahead are never dropped
// for coming while the program was busy: each is read in turn. Only a
// window that only informs drops those already waiting when it shows
// (drop_waiting_keys in console.h), so that no key typed before it was
// seen closes it.
#pragma once

void beep(int ms);
