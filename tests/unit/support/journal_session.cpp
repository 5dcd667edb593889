// A whole session on a real file and journal in a scratch directory.
#include "support/journal_session.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "journal/journal.h"
#include "viewer/movement.h"

// Reads error windows off the screen and runs sessions with a journal behind an ErrorWatch, which
// records each present before tests ask what was shown. SetUp puts the watch in the console's
// place for the key script, and TearDown takes it out again. The remaining helpers type
// hexadecimal values, count descriptors, and read or replay journal records.
std::string error_text_of(const Screen& screen) {
    auto text_at = [&](int col, int row, int length) {
        std::string text;
        for (int i = 0; i < length; ++i) text += static_cast<char>(screen.at(col + i, row).character);
        return text;
    };
    if (text_at(7, 9, 5) != "Error") return "";
    std::string text;
    for (int row = 11; row <= 14; ++row) {
        std::string line = text_at(6, row, 70);
        size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        if (!text.empty()) text += '\n';
        // With "Disk full" at indexes 2 to 10 of the line, the length is 10 - 2 + 1 = 9.
        text += line.substr(first, line.find_last_not_of(' ') - first + 1);
    }
    return text;
}

void ErrorWatch::present(const Screen& screen) {
    keys.present(screen);
    std::string text = error_text_of(screen);
    // One window straight after another shows as a change of text.
    if (!text.empty() && (!showing || text != errors.back())) errors.push_back(text);
    // While this is true, errors holds at least one text, so back() above is valid. Once a window
    // has closed, the same text counts as a new error.
    showing = !text.empty();
    std::string middle;
    middle_columns = screen.columns;
    for (int row = 9; row <= 15; ++row)
        for (int col = 1; col <= screen.columns; ++col)
            middle += static_cast<char>(screen.at(col, row).character);
    if (middles.empty() || middles.back() != middle) middles.push_back(middle);
}

bool JournalTest::was_shown(const std::string& text) const {
    for (const std::string& middle : watch.middles)
        if (middle.find(text) != std::string::npos) return true;
    return false;
}

bool JournalTest::was_shown_at(int col, int row, const std::string& text) const {
    // The rows are joined without separators, so at 80 columns (7,11) is index 2 * 80 + 6 = 166.
    size_t at = static_cast<size_t>((row - 9) * watch.middle_columns + col - 1);
    for (const std::string& middle : watch.middles)
        if (middle.compare(at, text.size(), text) == 0) return true;
    return false;
}

void JournalTest::SetUp() {
    console_attach(&watch);
    ASSERT_TRUE(in_temp.entered);
}

void JournalTest::TearDown() {
    // The console must let go of the watch before it is destroyed; the destructor of keys detaches
    // only itself.
    console_attach(nullptr);
    SessionTest::TearDown();
}

void JournalTest::attach_at(int columns, int rows) {
    console_attach(&watch, columns, rows);
}

void JournalTest::start(const std::vector<uint8_t>& bytes) {
    open(bytes);
    ASSERT_EQ(create_journal(session.document), JournalResult::ok);
}

bool JournalTest::journal_exists() const {
    struct stat status;
    return stat(journal_path().c_str(), &status) == 0;
}

void JournalTest::cursor_to(int64_t offset) {
    view_at(session, offset);
}

void type_hex(MemoryBackend& keys, uint8_t value) {
    char digits[3];
    snprintf(digits, sizeof digits, "%02x", value);
    keys.type(digits);
}

int open_descriptors() {
    // The count includes "." and ".." and the descriptor opendir itself uses, so compare two
    // counts instead of reading one as exact.
    int count = 0;
    DIR* directory = opendir("/proc/self/fd");
    if (!directory) return -1;
    while (readdir(directory)) ++count;
    closedir(directory);
    return count;
}

void play_back(std::vector<uint8_t>& bytes, const std::vector<uint8_t>& journal) {
    // An incomplete last record is dropped: 13 bytes give end = 10, then 5. Going backwards lets
    // the oldest record of an offset win.
    for (size_t end = journal.size() / 5 * 5; end > 0; end -= 5) {
        const uint8_t* record = &journal[end - 5];
        uint32_t offset =
            record[0] | record[1] << 8 | record[2] << 16 | static_cast<uint32_t>(record[3]) << 24;
        // Offsets are stored low byte first; one past the end of bytes is skipped.
        if (offset < bytes.size()) bytes[offset] = record[4];
    }
}

std::vector<uint8_t> copy_as_journal(const Journal& journal) {
    int64_t records = journal_records(journal);
    std::vector<uint8_t> bytes(static_cast<size_t>(records) * record_size_of(journal));
    if (!copy_records(journal, 0, static_cast<int32_t>(records), bytes.data())) bytes.clear();
    return bytes;
}
