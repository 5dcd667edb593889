// Bytes in and out, where the screen alone cannot show it: a long save
// stopped by ESC leaves no file, a long read-in stopped is one undo step,
// and a replace of every match keeps one record for each byte it changed,
// batch after batch.
#include <dirent.h>

#include <algorithm>

#include "console/keys.h"
#include "journal/journal.h"
#include "support/journal_session.h"

namespace {

constexpr int64_t mebibyte = 1024 * 1024;

// Every name in directory, hidden ones too.
std::vector<std::string> names_in(const std::string& directory) {
    std::vector<std::string> names;
    DIR* dir = opendir(directory.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    if (dir) closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

class BytesIo : public JournalTest {
   protected:
    const std::vector<uint8_t> original = counting_bytes(2 * mebibyte + 7);
};

}  // namespace

TEST_F(BytesIo, EscapeStopsALongSaveAndLeavesNoFile) {
    start(original);
    // Each look at the clock takes 10 ms: the window shows after 20 blocks.
    keys.clock_step_ms = 10;
    keys.press(key::ctrl_w);
    keys.type("COPY.BIN\r");
    keys.type_ahead(key::escape);
    ASSERT_TRUE(run());
    EXPECT_TRUE(was_shown("Saving"));
    EXPECT_TRUE(was_shown("ESC stop"));
    EXPECT_EQ(names_in(temp.path()), (std::vector<std::string>{"TARGET.BIN", "pemrod.dat"}))
        << "neither the file nor its temporary name is left";
    EXPECT_EQ(file_bytes(), original);
}

TEST_F(BytesIo, ALongReadInStoppedByEscapeIsOneUndoStep) {
    start(original);
    std::vector<uint8_t> incoming(original.size(), 0x5A);
    write_file(temp.file("IN.BIN"), incoming);
    keys.clock_step_ms = 10;
    keys.press(key::ctrl_t);
    keys.type("IN.BIN\r");
    keys.type_ahead(key::escape);
    keys.press(key::enter);  // closes the window that says how far it got
    ASSERT_TRUE(run());
    EXPECT_TRUE(was_shown("Reading in"));
    std::vector<uint8_t> file = file_bytes();
    int64_t written =
        std::find_if(file.begin(), file.end(), [](uint8_t b) { return b != 0x5A; }) - file.begin();
    ASSERT_GT(written, 0);
    ASSERT_LT(written, static_cast<int64_t>(original.size())) << "stopped before the end";
    EXPECT_TRUE(std::equal(file.begin() + written, file.end(), original.begin() + written));
    EXPECT_TRUE(was_shown("The read-in was stopped after"));
    EXPECT_EQ(session.undo.records, std::vector<int64_t>{written});
    keys.clock_step_ms = 0;
    keys.press(key::ctrl_u);
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), original);
    EXPECT_TRUE(journal_bytes().empty());
}

TEST_F(BytesIo, ReplacingEveryMatchKeepsARecordForEachByteChanged) {
    // 5,000 matches of 41 42, two batches, the first at the cursor.
    std::vector<uint8_t> bytes(5000 * 7);
    for (size_t at = 0; at < bytes.size(); at += 7) bytes[at] = 0x41, bytes[at + 1] = 0x42;
    start(bytes);
    keys.press({key::f2, key::enter});
    keys.type("4142\r\r");
    keys.press(key::home);
    ASSERT_TRUE(run());
    // A count of the bytes that differ from a file compared with must learn
    // of each write, even one within a tick of the file's clock.
    uint64_t generation = session.document.generation;
    keys.press(key::ctrl_close_bracket);
    keys.type("4344\r");
    keys.type("y\r");
    ASSERT_TRUE(run());
    EXPECT_TRUE(was_shown("Replace 5,000 matches (y/n) ?"));
    EXPECT_TRUE(was_shown("5,000 matches were replaced."));
    std::vector<uint8_t> expected = bytes, journal;
    for (size_t at = 0; at < bytes.size(); at += 7) {
        expected[at] = 0x43, expected[at + 1] = 0x44;
        for (size_t i = 0; i < 2; ++i) {
            uint8_t record[journal_record_size];
            encode_record({at + i, bytes[at + i]}, record, false);
            journal.insert(journal.end(), record, record + journal_record_size);
        }
    }
    EXPECT_EQ(file_bytes(), expected);
    EXPECT_EQ(journal_bytes(), journal) << "a record for each byte, in the order of the matches";
    EXPECT_EQ(session.undo.records, std::vector<int64_t>{10000}) << "one undo step";
    EXPECT_GT(session.document.generation, generation) << "the replace counts as a write";
    generation = session.document.generation;
    keys.press(key::ctrl_u);
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), bytes);
    EXPECT_GT(session.document.generation, generation) << "so does its undo";
    keys.press(key::ctrl_r);
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), expected) << "redo makes every match again";
    EXPECT_EQ(session.undo.records, std::vector<int64_t>{10000});
    EXPECT_TRUE(errors().empty());
}
