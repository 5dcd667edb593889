// A whole session with its journal, run in a directory of its own that is the
// current one while the test runs, as pemrod.dat always lives there.
#pragma once

#include <string>
#include <vector>

#include "journal/journal.h"
#include "support/current_dir.h"
#include "support/fixture.h"

// Passes everything on to the key script, and notes the text of each "Error"
// window that is open while the program waits for a key, so a test can go on
// past the window and still read what it said.
class ErrorWatch : public Backend {
   public:
    explicit ErrorWatch(MemoryBackend& keys) : keys(keys) {}
    void present(const Screen& screen) override;
    uint16_t next_key(int timeout_ms) override { return keys.next_key(timeout_ms); }
    int64_t now_ms() override { return keys.now_ms(); }
    void tone_on(int hz) override { keys.tone_on(hz); }
    void tone_off() override { keys.tone_off(); }
    void pause_ms(int ms) override { keys.pause_ms(ms); }
    void repaint_all(const Screen& screen) override { keys.repaint_all(screen); }
    void set_clipboard(const std::string& text) override { keys.set_clipboard(text); }

    std::vector<std::string> errors;
    // Rows 9 to 15, where the windows stand, each time they changed between presents.
    std::vector<std::string> middles;
    int middle_columns = 0;  // the width of each of those rows

   private:
    MemoryBackend& keys;
    bool showing = false;
};

// Rows 11 to 14 of an open "Error" window, blanks trimmed and joined by
// newlines, or "" when none is open.
std::string error_text_of(const Screen& screen);

class JournalTest : public SessionTest {
   protected:
    void SetUp() override;
    void TearDown() override;
    // Opens bytes as the target and creates the journal, as start-up does.
    void start(const std::vector<uint8_t>& bytes);
    // Makes the console columns x rows, before start.
    void attach_at(int columns, int rows);

    std::string journal_path() const { return temp.file("pemrod.dat"); }
    bool journal_exists() const;
    std::vector<uint8_t> journal_bytes() const { return read_file(journal_path()); }
    std::string error_text() const { return error_text_of(console_screen()); }
    // Every "Error" window shown so far, in order.
    const std::vector<std::string>& errors() const { return watch.errors; }
    // Whether some screen shown so far had text in its middle rows.
    bool was_shown(const std::string& text) const;
    // Whether some screen shown so far had text starting at (col, row), a
    // row from 9 to 15.
    bool was_shown_at(int col, int row, const std::string& text) const;
    // Puts the cursor on offset, as a move of the user would.
    void cursor_to(int64_t offset);

   private:
    ErrorWatch watch{keys};
    InDirectory in_temp{temp.path()};
};

// The hexadecimal digits typed for a value, as the user would type them.
void type_hex(MemoryBackend& keys, uint8_t value);
// Open descriptors of this process.
int open_descriptors();
// The records the run's copy of the journal holds, as the journal holds them.
std::vector<uint8_t> copy_as_journal(const Journal& journal);
// Plays journal bytes back newest first onto bytes, as a recovery would.
void play_back(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& journal);
