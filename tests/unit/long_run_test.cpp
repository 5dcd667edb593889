// Changes of any length: a long fill shows how far it has got and ESC stops
// it as one step, a long undo and redo show it too, and a large journal
// changed from outside is still caught and put back, its check reading
// only its last KiB while its inode, size and times are as last left.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "console/keys.h"
#include "journal/journal.h"
#include "support/journal_session.h"
#include "viewer/run_progress.h"

namespace {

constexpr int64_t mebibyte = 1024 * 1024;

// The journal a run of changes from offset on leaves, from the bytes before.
std::vector<uint8_t> records_for(const std::vector<uint8_t>& before, int64_t offset, int64_t count) {
    std::vector<uint8_t> journal(static_cast<size_t>(count) * journal_record_size);
    for (int64_t i = 0; i < count; ++i)
        encode_record({static_cast<uint64_t>(offset + i), before[offset + i]},
                      &journal[i * journal_record_size], false);
    return journal;
}

class LongRun : public JournalTest {
   protected:
    // Selects the whole file and fills it with 0xAB.
    void fill_all() {
        cursor_to(0);
        keys.press({key::ctrl_space, key::end, key::ctrl_f});
        keys.type("ab\r");
    }
    int64_t count_of(uint8_t value) const {
        std::vector<uint8_t> file = file_bytes();
        return std::count(file.begin(), file.end(), value);
    }
    const std::vector<uint8_t> original = counting_bytes(2 * mebibyte + 7);
};

}  // namespace

TEST_F(LongRun, EscapeStopsALongFillAndWhatItWroteIsOneStep) {
    start(original);
    // Each look at the clock takes 10 ms: the window shows after 20 blocks.
    keys.clock_step_ms = 10;
    fill_all();
    keys.type_ahead(key::escape);
    keys.press(key::enter);  // closes the window that says how far it got
    ASSERT_TRUE(run());
    EXPECT_TRUE(was_shown("Filling")) << "the progress window";
    EXPECT_TRUE(was_shown_at(16, 12, "655,360 of 2,097,159 bytes  31%")) << "the progress window";
    EXPECT_TRUE(was_shown("ESC stop"));
    std::vector<uint8_t> file = file_bytes();
    int64_t written =
        std::find_if(file.begin(), file.end(), [](uint8_t b) { return b != 0xAB; }) - file.begin();
    ASSERT_GT(written, 0);
    ASSERT_LT(written, int64_t{2} * mebibyte) << "stopped before the end";
    EXPECT_TRUE(std::equal(file.begin() + written, file.end(), original.begin() + written))
        << "what was not reached holds its old bytes";
    // The first look, after 200 ms, shows the window and takes ESC: 20 blocks.
    EXPECT_EQ(written, 20 * 32768);
    // Each line on a row of its own, three columns in from the frame.
    EXPECT_TRUE(was_shown_at(13, 11, "The fill was stopped after 655,360 bytes"));
    EXPECT_TRUE(was_shown_at(13, 12, "of 2,097,159, before offset A0000."));
    EXPECT_TRUE(was_shown_at(13, 13, "What it wrote is one undo step."));
    EXPECT_EQ(journal_bytes(), records_for(original, 0, written));
    EXPECT_EQ(session.undo.records, std::vector<int64_t>{written});
    EXPECT_TRUE(errors().empty());

    keys.clock_step_ms = 0;
    keys.press(key::ctrl_u);
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), original) << "one undo takes the whole stopped fill back";
    EXPECT_TRUE(journal_bytes().empty());
}

TEST_F(LongRun, ALongFillUndoAndRedoShowHowFarTheyHaveGotButDoNotStop) {
    start(original);
    fill_all();
    ASSERT_TRUE(run());
    EXPECT_FALSE(was_shown("Filling")) << "over before the clock moved";
    ASSERT_EQ(count_of(0xAB), static_cast<int64_t>(original.size()));
    keys.clock_step_ms = 10;
    keys.press(key::ctrl_u);
    keys.type_ahead(key::escape);  // taken later as a key of its own
    ASSERT_TRUE(run());
    EXPECT_TRUE(was_shown("Undoing"));
    EXPECT_FALSE(was_shown("ESC stop"));
    EXPECT_EQ(file_bytes(), original);
    EXPECT_TRUE(journal_bytes().empty());
    keys.press(key::ctrl_r);
    ASSERT_TRUE(run());
    EXPECT_TRUE(was_shown("Redoing"));
    EXPECT_EQ(count_of(0xAB), static_cast<int64_t>(original.size()));
    EXPECT_EQ(journal_bytes(), records_for(original, 0, static_cast<int64_t>(original.size())));
    EXPECT_EQ(session.undo.redo_bytes.size, 0) << "what was redone leaves the redo file";
    EXPECT_TRUE(errors().empty());
}

TEST_F(LongRun, ALongCopyIsPastedWholeAndPastesStopToo) {
    start(original);
    cursor_to(0);
    keys.press({key::ctrl_space});
    for (int i = 0; i < 4096; ++i) keys.press(key::page_down);  // 1 MiB
    keys.press({key::ctrl_k});
    ASSERT_TRUE(run());
    ASSERT_EQ(session.copied.size(), mebibyte + 1);
    cursor_to(mebibyte);
    keys.press(key::ctrl_y);
    ASSERT_TRUE(run());
    std::vector<uint8_t> expected = original;
    std::copy(original.begin(), original.begin() + mebibyte + 1, expected.begin() + mebibyte);
    EXPECT_EQ(file_bytes(), expected);
    EXPECT_EQ(session.view.cursor_offset, 2 * mebibyte + 1) << "after the last byte pasted";

    keys.clock_step_ms = 10;
    cursor_to(0);
    keys.press(key::ctrl_y);
    keys.type_ahead(key::escape);
    keys.press(key::enter);
    ASSERT_TRUE(run());
    EXPECT_TRUE(was_shown("Pasting"));
    EXPECT_TRUE(was_shown("The paste was stopped after "));
    EXPECT_EQ(session.undo.records.size(), 2u);
    EXPECT_LT(session.undo.records.back(), mebibyte);
    EXPECT_EQ(session.view.cursor_offset, session.undo.records.back()) << "after the last byte written";
}

namespace {

struct OutsideChange {
    const char* name;
    void (*change)(const std::string& journal);
    const char* told;  // the first line of the window, "" for none
    bool read_whole;   // the check reads all of it, showing how far it has got
    bool mended;       // the journal is written again, showing how far
};

void cut_in_half(const std::string& journal) {
    struct stat status;
    stat(journal.c_str(), &status);
    truncate(journal.c_str(), status.st_size / 2);
}
// One byte in the middle, far from the last KiB.
void overwrite_middle(const std::string& journal) {
    struct stat status;
    stat(journal.c_str(), &status);
    int fd = ::open(journal.c_str(), O_WRONLY);
    uint8_t byte;
    pread(fd, &byte, 1, status.st_size / 2);
    byte ^= 0x40;
    pwrite(fd, &byte, 1, status.st_size / 2);
    close(fd);
}
void delete_it(const std::string& journal) {
    unlink(journal.c_str());
}
void replace_it(const std::string& journal) {
    write_file(journal + ".new", {1, 2, 3, 4, 5});
    rename((journal + ".new").c_str(), journal.c_str());
}
// Its times and permissions change, not a byte.
void touch_it(const std::string& journal) {
    chmod(journal.c_str(), 0644);
    utimensat(AT_FDCWD, journal.c_str(), nullptr, 0);
}

const OutsideChange outside_changes[] = {
    {"cut", cut_in_half, "pemrod.dat has been cut short or changed from outside.", false, true},
    {"overwritten", overwrite_middle, "pemrod.dat has been cut short or changed from outside.", true, true},
    {"deleted", delete_it, "pemrod.dat has been deleted from outside.", false, true},
    {"replaced", replace_it, "pemrod.dat has been replaced from outside.", false, true},
    {"touched", touch_it, "", true, false},
};

class OutsideLargeJournal : public LongRun, public ::testing::WithParamInterface<OutsideChange> {};

}  // namespace

TEST_P(OutsideLargeJournal, IsCaughtAndPutBackWholeAtTheNextEdit) {
    const OutsideChange& c = GetParam();
    start(original);
    fill_all();
    ASSERT_TRUE(run());
    std::vector<uint8_t> filled_journal = records_for(original, 0, static_cast<int64_t>(original.size()));
    ASSERT_EQ(journal_bytes(), filled_journal);
    c.change(journal_path());
    show_journal_passes(session.document.journal);
    keys.clock_step_ms = 10;
    cursor_to(5);
    keys.press(key::enter);  // an Enter edit looks at the journal first
    if (*c.told) keys.press(key::enter);
    keys.type("11\r");
    ASSERT_TRUE(run());
    EXPECT_EQ(was_shown("Checking the journal"), c.read_whole);
    EXPECT_EQ(was_shown_at(15, 10, "Mending the journal"), c.mended);
    EXPECT_NE(screen_text(15, 10, 19), "Mending the journal") << "closed";
    if (*c.told) {
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_EQ(errors()[0].substr(0, errors()[0].find('\n')), c.told);
        EXPECT_NE(errors()[0].find("It has been put back whole from memory: 2097159 changes."),
                  std::string::npos)
            << errors()[0];
    } else {
        EXPECT_TRUE(errors().empty()) << errors()[0];
    }
    std::vector<uint8_t> expected = filled_journal;
    uint8_t record[journal_record_size];
    encode_record({5, 0xAB}, record, false);
    expected.insert(expected.end(), record, record + journal_record_size);
    EXPECT_EQ(journal_bytes(), expected) << "every record, and the edit's after them";
    EXPECT_EQ(file_bytes()[5], 0x11);
    // Playing it back gives the original, as a discard would.
    std::vector<uint8_t> file = file_bytes();
    play_back(file, journal_bytes());
    EXPECT_EQ(file, original);
}

INSTANTIATE_TEST_SUITE_P(AfterAFill, OutsideLargeJournal, ::testing::ValuesIn(outside_changes),
                         [](const auto& info) { return std::string(info.param.name); });

// While the journal's inode, size and times are as the run's last write
// left them, only its last KiB is read; any of them moved, all of it.
TEST_F(LongRun, TheCheckReadsTheLastBlockWhileNothingElseSaysItChanged) {
    start(original);
    fill_all();
    ASSERT_TRUE(run());
    std::vector<uint8_t> filled_journal = journal_bytes();
    struct Case {
        const char* name;
        off_t at;  // of the byte changed, from the end
        bool times_kept;
        JournalFound found;
    };
    const Case cases[] = {
        {"the last record, times kept", 1, true, JournalFound::altered},
        {"the first byte of the last KiB's records, times kept", 1020, true, JournalFound::altered},
        {"before the last KiB's records, times kept: unseen", 1021, true, JournalFound::intact},
        {"in the middle, times moved", static_cast<off_t>(filled_journal.size() / 2), false,
         JournalFound::altered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int fd = ::open(journal_path().c_str(), O_WRONLY);
        off_t at = static_cast<off_t>(filled_journal.size()) - c.at;
        uint8_t byte = filled_journal[at] ^ 0x40;
        ASSERT_EQ(pwrite(fd, &byte, 1, at), 1);
        close(fd);
        // As if the change had come within the clock tick of the run's last write.
        if (c.times_kept) note_journal_seen(session.document.journal);
        EXPECT_EQ(make_journal_whole(session.document).found, c.found);
        if (c.found == JournalFound::intact) {
            write_file(journal_path(), filled_journal);
            note_journal_seen(session.document.journal);
        }
        EXPECT_EQ(journal_bytes(), filled_journal);
    }
}
