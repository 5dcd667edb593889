// The in-memory backend: the screen as tests read it, and keys from a script.
#include "support/memory_backend.h"

#include "console/keys.h"

// Plays scripted keys to the console against a fake clock and records the tones it is asked for.
// The methods that script input append entries to one queue, and next_key takes them from the
// front, so input arrives in the order it was scripted. Attaching happens on construction.
MemoryBackend::MemoryBackend(int columns, int rows) {
    console_attach(this, columns, rows);
}

MemoryBackend::~MemoryBackend() {
    // Another backend may have been attached since, and that one must stay.
    if (console_backend() == this) console_attach(nullptr);
}

void MemoryBackend::press(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) script.push_back({key, false});
}

void MemoryBackend::type_ahead(uint16_t key, int busy_ms) {
    script.push_back({key, true, busy_ms});
}

void MemoryBackend::burst(const std::vector<uint16_t>& keys) {
    bool first = true;
    for (uint16_t key : keys) {
        // The first key waits for the program; the rest are already waiting and belong to the same
        // write.
        script.push_back({key, !first, 0, first});
        first = false;
    }
}

void MemoryBackend::type(const char* text) {
    for (; *text; ++text) script.push_back({key_for_char(static_cast<uint8_t>(*text)), false});
}

void MemoryBackend::paste(const char* text, bool ahead) {
    // The busy time goes on the opening bracket alone, so the clock jumps once for the whole
    // paste.
    script.push_back({key::paste_start, ahead, ahead ? long_busy_ms : 0});
    for (; *text; ++text) script.push_back({static_cast<uint8_t>(*text), ahead, 0, false});
    script.push_back({key::paste_end, ahead, 0, false});
}

uint16_t MemoryBackend::next_key(int timeout_ms) {
    if (!script.empty()) {
        const Entry& next = script.front();
        // A timeout of 0 is a look: it gets a key only if that key is waiting, and one of a new
        // write only after an earlier look came back empty or none followed a wait.
        if (timeout_ms != 0 || (next.waiting && (looked_again || !next.new_write))) {
            uint16_t key = next.key;
            if (key == key::resized) console_resize(next.columns, next.rows);
            clock_ms += next.busy_ms;
            script.pop_front();
            if (timeout_ms != 0) looked_again = false;
            return key;
        }
    }
    if (timeout_ms != 0) throw ScriptEnded();
    looked_again = true;
    return 0;
}

void MemoryBackend::resize(int columns, int rows, bool ahead) {
    script.push_back({.key = key::resized,
                      .waiting = ahead,
                      .busy_ms = ahead ? long_busy_ms : 0,
                      .columns = columns,
                      .rows = rows});
}

void MemoryBackend::tone_on(int hz) {
    sounding_hz = hz;
    sounding_ms = 0;
}

void MemoryBackend::pause_ms(int ms) {
    sounding_ms += ms;
    clock_ms += ms;
}

void MemoryBackend::tone_off() {
    // Stopping when nothing sounds records no tone.
    if (sounding_hz) tones.push_back({sounding_hz, sounding_ms});
    sounding_hz = 0;
}
