// A console backend for tests: keys come from a script, tones are recorded.
#pragma once

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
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
    // The console's grid is columns x rows, as a terminal of that size gives.
    explicit MemoryBackend(int columns = least_columns, int rows = least_rows);
    ~MemoryBackend() override;

    // Keys delivered one per wait, in order: each pressed while the program
    // waits for it.
    void press(std::initializer_list<uint16_t> keys);
    void press(uint16_t key) { press({key}); }
    // A key that is already waiting when the program next looks, once it has
    // been busy for busy_ms (on the fake clock) since it took the key before.
    // By default that is long: the program is expected to drop the key as
    // typed ahead.
    void type_ahead(uint16_t key, int busy_ms = long_busy_ms);
    // Keys the terminal sends in one write: the first pressed while the
    // program waits, the others with it.
    void burst(std::initializer_list<uint16_t> keys) { burst(std::vector<uint16_t>(keys)); }
    void burst(const std::vector<uint16_t>& keys);
    // The program is busy for ms now, as in a slow command.
    void work(int ms) { clock_ms += ms; }
    // Printable text as the key codes of a US keyboard.
    void type(const char* text);
    // Text pasted between the terminal's brackets; ahead: already waiting,
    // after a long busy stretch.
    void paste(const char* text, bool ahead = false);
    // The terminal takes another size while the program waits, as a
    // resize between two keys does; ahead: while the program is busy, for
    // it to meet when it next looks for keys (a long run does).
    void resize(int columns, int rows, bool ahead = false);
    size_t keys_left() const { return script.size(); }

    void present(const Screen&) override { ++presents; }
    uint16_t next_key(int timeout_ms) override;
    // Goes on only as the script says, as the program pauses, and by
    // clock_step_ms at each look.
    int64_t now_ms() override { return clock_ms += clock_step_ms; }
    void tone_on(int hz) override;
    void tone_off() override;
    void pause_ms(int ms) override;
    void suspend() override { ++suspends; }
    void resume(const Screen&) override { ++resumes; }
    void repaint_all(const Screen&) override { ++repaints; }
    void set_clipboard(const std::string& text) override { clipboard.push_back(text); }

    std::vector<Tone> tones;
    int presents = 0;
    int suspends = 0;
    int resumes = 0;
    int repaints = 0;
    std::vector<std::string> clipboard;  // each text handed to the terminal's clipboard
    int clock_step_ms = 0;               // a long scan's time, passing as it looks

   private:
    static constexpr int long_busy_ms = 1000;
    struct Entry {
        uint16_t key;
        bool waiting;
        int busy_ms = 0;            // the clock goes on by this much before the key comes
        bool new_write = true;      // not sent with the key before
        int columns = 0, rows = 0;  // key::resized: the size taken
    };
    std::deque<Entry> script;
    int64_t clock_ms = 0;
    // False right after the program waited for a key: a key of a later
    // write does not come with that one, only at the program's next look.
    bool looked_again = true;
    int sounding_hz = 0;
    int sounding_ms = 0;
};
