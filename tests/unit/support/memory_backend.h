// A console backend for tests: keys come from a script, tones are recorded.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "console/backend.h"

// Thrown when the program waits for a key the script does not hold; it ends
// the session under test.
struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("the key script ran out") {}
};

struct Tone {
    int hz;
    int ms;
};

class MemoryBackend : public Backend {
   public:
    MemoryBackend();
    ~MemoryBackend() override;

    // Keys delivered one per wait, in order.
    void press(std::initializer_list<uint16_t> keys);
    void press(uint16_t key) { press({key}); }
    // A key that is already waiting when the program next looks: the program
    // is expected to drop it as typed ahead.
    void type_ahead(uint16_t key);
    // Printable text as the key codes of a US keyboard.
    void type(const char* text);
    // Text pasted between the terminal's brackets; ahead: already waiting.
    void paste(const char* text, bool ahead = false);
    size_t keys_left() const { return script.size(); }

    void present(const Screen&) override { ++presents; }
    uint16_t next_key(int timeout_ms) override;
    // Goes on only as the program pauses, and by clock_step_ms at each look.
    int64_t now_ms() override { return clock_ms += clock_step_ms; }
    void tone_on(int hz) override;
    void tone_off() override;
    void pause_ms(int ms) override;
    void suspend() override { ++suspends; }
    void resume(const Screen&) override { ++resumes; }
    void repaint_all(const Screen&) override { ++repaints; }

    std::vector<Tone> tones;
    int presents = 0;
    int suspends = 0;
    int resumes = 0;
    int repaints = 0;
    int64_t clock_ms = 0;
    int clock_step_ms = 0;  // a long scan's time, passing as it looks

   private:
    struct Entry {
        uint16_t key;
        bool waiting;
    };
    std::deque<Entry> script;
    int sounding_hz = 0;
    int sounding_ms = 0;
};
