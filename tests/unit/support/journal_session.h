// A whole session with its journal, run in a directory of its own that is the
// current one while the test runs, as pemrod.dat always lives there.
#pragma once

#include <string>
#include <vector>

#include "support/fixture.h"

class JournalTest : public SessionTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Opens bytes as the target and creates the journal, as start-up does.
    void start(const std::vector<uint8_t>& bytes);

    std::string journal_path() const { return temp.file("pemrod.dat"); }
    bool journal_exists() const;
    std::vector<uint8_t> journal_bytes() const { return read_file(journal_path()); }
    // Rows 12 to 14 of an open "Error" window, blanks trimmed, or "" when
    // none is open.
    std::string error_text() const;
    // Puts the cursor on offset, as a move of the user would.
    void cursor_to(int32_t offset);

private:
    std::string old_directory;
};

// The hexadecimal digits typed for a value, as the user would type them.
void type_hex(MemoryBackend& keys, uint8_t value);
// Open descriptors of this process.
int open_descriptors();
// Plays journal bytes back newest first onto bytes, as a recovery would.
void play_back(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& journal);
