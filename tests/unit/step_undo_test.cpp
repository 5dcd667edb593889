// Step undo and redo while the program runs: the file, the journal and the
// cursor after every step, and what drops the steps.
#include <unistd.h>

#include "console/keys.h"
#include "journal/journal.h"
#include "support/journal_session.h"

namespace {

struct Change {
    int32_t offset;
    std::vector<uint8_t> bytes;
};

class StepUndo : public JournalTest {
   protected:
    void SetUp() override {
        JournalTest::SetUp();
        start(original);
    }
    // What the file and the journal hold with the changes done made in order.
    void expect_done(const std::vector<Change>& done, int32_t cursor) {
        std::vector<uint8_t> file = original, journal;
        for (const Change& change : done)
            for (size_t i = 0; i < change.bytes.size(); ++i) {
                int32_t at = change.offset + static_cast<int32_t>(i);
                uint8_t record[journal_record_size];
                encode_record({static_cast<uint64_t>(at), file[at]}, record, false);
                journal.insert(journal.end(), record, record + journal_record_size);
                file[at] = change.bytes[i];
            }
        EXPECT_EQ(file_bytes(), file);
        EXPECT_EQ(journal_bytes(), journal);
        // The run's own account of the journal agrees with the disk.
        EXPECT_EQ(copy_as_journal(session.document.journal), journal);
        EXPECT_EQ(make_journal_whole(session.document).found, JournalFound::intact);
        EXPECT_EQ(session.view.cursor_offset, cursor);
        EXPECT_EQ(session.view.no_changes, done.empty() ? 1 : 0);
        // The page on screen shows what the file holds.
        const ViewState& view = session.view;
        int32_t page_start = view.page_start;
        for (int i = 0; i < view.page.count; ++i) ASSERT_EQ(view.page.data[i], file[page_start + i]) << i;
        char shown[3];
        snprintf(shown, sizeof shown, "%02x", file[cursor]);
        EXPECT_EQ(screen_text(12 + 3 * view.cursor_col, 5 + view.cursor_row, 2), shown);
    }
    void press(std::initializer_list<uint16_t> codes) {
        keys.press(codes);
        ASSERT_TRUE(run());
    }

    const std::vector<uint8_t> original = counting_bytes(300);
};

const Change typed{0, {0xA1}}, pasted{1, {0xB1, 0xB2, 0xB3}}, on_page_two{280, {'Z'}};

}  // namespace

TEST_F(StepUndo, StepsGoBackToTheStartAndForwardAgain) {
    keys.press(key::insert);
    keys.type("a1");
    keys.paste("b1 b2 b3");
    ASSERT_TRUE(run());
    cursor_to(280);
    keys.press(key::f1);
    keys.type("Z");
    ASSERT_TRUE(run());
    expect_done({typed, pasted, on_page_two}, 281);

    press({key::ctrl_u});
    expect_done({typed, pasted}, 280);
    press({key::ctrl_u});
    expect_done({typed}, 1);
    EXPECT_EQ(session.view.page_start / 256, 0);
    press({key::ctrl_r});
    expect_done({typed, pasted}, 1);
    press({key::ctrl_r});
    expect_done({typed, pasted, on_page_two}, 280);
    EXPECT_EQ(session.view.page_start / 256, 1);
    press({key::ctrl_u, key::ctrl_u, key::ctrl_u});
    expect_done({}, 0);
    EXPECT_TRUE(keys.tones.empty());

    // Nothing left to undo; the three changes wait to be redone.
    press({key::ctrl_u});
    EXPECT_EQ(keys.tones.size(), 1u);
    expect_done({}, 0);
    press({key::ctrl_r});
    expect_done({typed}, 0);
}

TEST_F(StepUndo, EverythingUndoneLeavesNothingToSave) {
    keys.press(key::insert);
    keys.type("0102");
    keys.press({key::ctrl_u, key::ctrl_u, key::escape, key::escape});
    ASSERT_TRUE(run());
    EXPECT_EQ(file_bytes(), original);
    EXPECT_EQ(screen_text(24, 10, 5), "Quit?");
    // A run starts at the loop head, so the prompt is asked for again.
    keys.press(key::escape);
    keys.type("y");
    EXPECT_FALSE(run());
    EXPECT_FALSE(journal_exists());
}

TEST_F(StepUndo, ANewChangeAfterAnUndoDropsWhatCouldBeRedone) {
    keys.press(key::insert);
    keys.type("a1");
    keys.press(key::ctrl_u);
    keys.type("c3");
    press({key::ctrl_r});
    EXPECT_EQ(keys.tones.size(), 1u);
    expect_done({{0, {0xC3}}}, 1);
    // The undo that is left takes back the new change only.
    press({key::ctrl_u});
    expect_done({}, 0);
}

TEST_F(StepUndo, AnswersToTheSavePromptEndTheSteps) {
    keys.press(key::insert);
    keys.type("a1");
    keys.press({key::escape, key::escape});
    keys.type("y");
    keys.press({key::escape});  // the quit prompt: stay
    ASSERT_TRUE(run());
    press({key::ctrl_u, key::ctrl_r});
    EXPECT_EQ(keys.tones.size(), 2u);
    std::vector<uint8_t> kept = original;
    kept[0] = 0xA1;
    EXPECT_EQ(file_bytes(), kept);
    EXPECT_TRUE(journal_bytes().empty());
}

TEST_F(StepUndo, AnEditOfTheFieldIsAStepToo) {
    keys.press({key::enter});
    keys.type("42");
    keys.press({key::enter, key::f1, key::enter});
    keys.type("q");
    press({key::ctrl_u});
    expect_done({{0, {0x42}}}, 1);
    press({key::ctrl_u});
    expect_done({}, 0);
}

// Bytes typed one after another are one step; any key but a typed one ends
// it. Each script runs from offset 0 (or where it moves to) in the
// Hexadecimal pane, then one Ctrl+U.
struct TypedRunCase {
    const char* name;
    std::vector<uint16_t> keys;
    std::vector<Change> left;  // what one Ctrl+U leaves done
    int32_t cursor;            // where it lands
};

void PrintTo(const TypedRunCase& c, std::ostream* out) {
    *out << c.name;
}

class TypedRuns : public StepUndo, public ::testing::WithParamInterface<TypedRunCase> {};

static uint16_t ch(char c) {
    return key_for_char(static_cast<uint8_t>(c));
}

TEST_P(TypedRuns, OneUndoTakesTheRunBack) {
    const TypedRunCase& c = GetParam();
    keys.press(key::insert);
    for (uint16_t code : c.keys) keys.press(code);
    press({key::ctrl_u});
    expect_done(c.left, c.cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypedRuns,
    ::testing::Values(
        TypedRunCase{
            "ARunAcrossAPage",
            {key::page_down, key::left, key::left, ch('a'), ch('1'), ch('b'), ch('2'), ch('c'), ch('3')},
            {},
            254},
        TypedRunCase{"AMoveEndsIt", {ch('1'), ch('1'), key::right, ch('2'), ch('2')}, {{0, {0x11}}}, 2},
        TypedRunCase{"LeavingTypingModeEndsIt",
                     {ch('1'), ch('1'), key::escape, key::insert, ch('2'), ch('2')},
                     {{0, {0x11}}},
                     1},
        TypedRunCase{"APaneSwitchEndsIt", {ch('1'), ch('1'), key::f1, ch('Q')}, {{0, {0x11}}}, 1},
        TypedRunCase{
            "AnUndoEndsIt", {ch('1'), ch('1'), key::ctrl_u, ch('2'), ch('2'), ch('3'), ch('3')}, {}, 0},
        TypedRunCase{"ABackspaceOrARefusedKeyDoesNot",
                     {ch('1'), ch('1'), ch('7'), key::backspace, ch('g'), ch('2'), ch('2')},
                     {},
                     0},
        TypedRunCase{"OnTheLastByteTheRunStops",
                     {key::end, key::left, ch('1'), ch('1'), ch('2'), ch('2'), ch('3'), ch('3')},
                     {},
                     298}));

TEST_F(StepUndo, ATypedRunIsRedoneWholeAndAPasteEndsIt) {
    keys.press(key::insert);
    keys.type("a1a2");
    keys.paste("b3");
    keys.type("c4");
    press({key::ctrl_u, key::ctrl_u});
    expect_done({{0, {0xA1, 0xA2}}}, 2);
    press({key::ctrl_u});
    expect_done({}, 0);
    press({key::ctrl_r});
    expect_done({{0, {0xA1, 0xA2}}}, 0);
    // Redone, the run is one step again.
    press({key::ctrl_u});
    expect_done({}, 0);
    EXPECT_TRUE(keys.tones.empty());
}

// Past 4 GiB the journal is pemrod64.dat, of 9-byte records: a paste across
// the 32-bit boundary, typed bytes after it, and their undo.
class WideStepUndo : public JournalTest {};

TEST_F(WideStepUndo, APasteAcrossFourGiBGoesBackByItsNineByteRecords) {
    constexpr int64_t tebibyte = int64_t{1} << 40, boundary = int64_t{1} << 32;
    open_sparse(tebibyte, {});
    session.document.journal.kind = journal_kind_for(tebibyte);
    ASSERT_EQ(create_journal(session.document), JournalResult::ok);
    cursor_to(boundary - 2);
    keys.paste("01 02 03 04");
    keys.press(key::insert);
    keys.type("ee");
    ASSERT_TRUE(run());
    std::vector<uint8_t> journal = read_file(temp.file("pemrod64.dat"));
    ASSERT_EQ(journal.size(), 5u * 9);
    // The third record names the first byte past 4 GiB, in 8 bytes.
    EXPECT_EQ(std::vector<uint8_t>(journal.begin() + 18, journal.begin() + 27),
              (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 0, 0, 0}));
    uint8_t bytes[5];
    ASSERT_EQ(pread(session.document.descriptor, bytes, 5, boundary - 2), 5);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 5), (std::vector<uint8_t>{1, 2, 3, 4, 0xEE}));
    EXPECT_EQ(session.view.cursor_offset, boundary + 3);

    keys.press({key::ctrl_u, key::ctrl_u});
    ASSERT_TRUE(run());
    ASSERT_EQ(pread(session.document.descriptor, bytes, 5, boundary - 2), 5);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 5), std::vector<uint8_t>(5, 0));
    EXPECT_TRUE(read_file(temp.file("pemrod64.dat")).empty());
    EXPECT_EQ(session.view.cursor_offset, boundary - 2);
    EXPECT_EQ(session.view.no_changes, 1);
}

// The windows name the journal a file past 2 GiB has, not pemrod.dat.
TEST_F(WideStepUndo, WindowsNameTheWideJournal) {
    constexpr int64_t gibibytes_3 = int64_t{3} << 30;
    open_sparse(gibibytes_3, {});
    session.document.journal.kind = journal_kind_for(gibibytes_3);
    ASSERT_EQ(create_journal(session.document), JournalResult::ok);
    keys.press(key::insert);
    keys.type("ab");
    ASSERT_TRUE(run());
    ASSERT_EQ(unlink("pemrod64.dat"), 0);
    keys.press({key::ctrl_u, key::enter});
    ASSERT_TRUE(run());
    ASSERT_FALSE(errors().empty());
    EXPECT_EQ(errors()[0].substr(0, 43), "pemrod64.dat has been deleted from outside.");
}
