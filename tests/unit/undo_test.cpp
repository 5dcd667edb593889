// Leaving: the save prompt's answers, playing the journal back, and every
// way through the two prompts.
#include <random>

#include "console/keys.h"
#include "support/journal_session.h"

namespace {

const std::vector<uint8_t> original = {0x41, 0x42, 0x43, 0x44, 0x45, 0x46};

// Byte 0 changed twice, then byte 1 in the character pane.
std::vector<uint8_t> changed() {
    return {0xCD, 'Z', 0x43, 0x44, 0x45, 0x46};
}

// Enter, a, b, Enter writes 0xAB at byte 0 and steps to byte 1, so Left is needed before 0xCD can
// go over it. In the character pane Z is written without a closing Enter, and the last F1 returns
// to the hexadecimal pane. That makes three records, and the cursor is left on offset 2. Byte 0
// has the old values 0x41 and 0xAB, so a discard that put them back in the wrong order would show.
void make_changes(MemoryBackend& keys) {
    keys.press({key::enter, 'a', 'b', key::enter, key::left, key::enter, 'c', 'd', key::enter});
    keys.press({key::f1, key::enter, key_for_char('Z'), key::f1});
}

// Compares all 25 rows of 80 cells, colours included where a cell's equality covers them, but
// leaves out the two panes, since a discard rightly changes what they show.
bool same_outside_page(const Screen& a, const Screen& b) {
    for (int row = 1; row <= 25; ++row)
        for (int col = 1; col <= 80; ++col) {
            // Sixteen cells of two digits with a blank between them fill columns 12 to 58, and the
            // Ascii pane fills 63 to 78, both on rows 5 to 20.
            bool page_cell = row >= 5 && row <= 20 && ((col >= 12 && col <= 58) || (col >= 63 && col <= 78));
            if (!page_cell && !(a.at(col, row) == b.at(col, row))) return false;
        }
    return true;
}

// The names repeat those of the vector and the function above. The scoped enum keeps them apart,
// so the test can choose between them in one expression.
enum class FileAfter { original, changed };

struct QuitPath {
    const char* name;
    // Without edits the save prompt does not come up, and the first answer goes to the quit prompt
    // instead.
    bool edits;
    // One character for each prompt, in the order they appear. 0x0D is Enter and 0x1B is Escape.
    std::vector<uint16_t> answers;
    bool ends;
    FileAfter file;
    // 15 is the three five-byte records of make_changes still standing, and 0 is a journal that
    // exists but is empty.
    int journal_size;  // -1: deleted
};

void PrintTo(const QuitPath& path, std::ostream* out) {
    *out << path.name;
}

class QuitPaths : public JournalTest, public ::testing::WithParamInterface<QuitPath> {};

TEST_P(QuitPaths, EndInTheStateTheAnswersAskFor) {
    const QuitPath& path = GetParam();
    start(original);
    if (path.edits) make_changes(keys);
    keys.press(key::right);  // the loop head has run: the screen is as the user sees it
    EXPECT_TRUE(run());
    // Taken before Escape opens the first prompt, so that anything a prompt leaves behind differs
    // from it.
    Screen before = console_screen();
    keys.press(key::escape);
    for (uint16_t answer : path.answers) keys.press(key_for_char(static_cast<uint8_t>(answer)));
    // run() gives false once the session has ended, and true when it stopped only because the keys
    // ran out.
    EXPECT_EQ(run(), !path.ends);
    EXPECT_TRUE(keys.tones.empty());
    EXPECT_EQ(file_bytes(), path.file == FileAfter::original ? original : changed());
    if (path.journal_size < 0)
        EXPECT_FALSE(journal_exists());
    else
        EXPECT_EQ(journal_bytes().size(), static_cast<size_t>(path.journal_size));
    // A finished session has closed both the file and the journal and blanked the screen, so the
    // checks on the page further down do not apply to it.
    if (path.ends) {
        EXPECT_EQ(session.document.descriptor, -1);
        EXPECT_EQ(session.document.journal.stream, -1);
        EXPECT_EQ(screen_text(1, 1, 80), std::string(80, ' '));
        EXPECT_EQ(attr_at(40, 12), colour::plain);
        return;
    }
    // The flag has to agree with the journal: 1 when it is empty, and 0 while the records still
    // stand after Escape at the save prompt.
    EXPECT_EQ(session.view.no_changes, path.journal_size == 0 ? 1 : 0);
    EXPECT_TRUE(same_outside_page(before, console_screen())) << "a window was left on screen";
    // The edits leave the cursor on 2 and the Right before the prompt makes it 3. Without edits
    // the same key moves it from 0 to 1.
    EXPECT_EQ(session.view.cursor_offset, path.edits ? 3 : 1);
    // The page shows what the file holds, the restored bytes after a discard.
    std::vector<uint8_t> file = file_bytes();
    // Each byte is two lower-case digits, three columns after the one before, so byte 5 is read at
    // column 27.
    for (int i = 0; i < 6; ++i) {
        char shown[3];
        snprintf(shown, sizeof shown, "%02x", file[i]);
        EXPECT_EQ(screen_text(12 + 3 * i, 5, 2), shown) << i;
    }
}

// Escape at the save prompt goes back without reaching the quit prompt, so all 15 bytes of journal
// stay. Once that prompt is answered the choice is final: y and then n at the quit prompt leaves
// the changes in the file with an empty journal, and n and then n leaves the old bytes. Enter
// takes the default, which is yes at both prompts.
INSTANTIATE_TEST_SUITE_P(
    Answers, QuitPaths,
    ::testing::Values(QuitPath{"NoChangesYes", false, {'y'}, true, FileAfter::original, -1},
                      QuitPath{"NoChangesEnter", false, {0x0D}, true, FileAfter::original, -1},
                      QuitPath{"NoChangesNo", false, {'n'}, false, FileAfter::original, 0},
                      QuitPath{"NoChangesEscape", false, {0x1B}, false, FileAfter::original, 0},
                      QuitPath{"SaveEscape", true, {0x1B}, false, FileAfter::changed, 15},
                      QuitPath{"KeepYYes", true, {'y', 'Y'}, true, FileAfter::changed, -1},
                      QuitPath{"KeepUpperEnter", true, {'Y', 0x0D}, true, FileAfter::changed, -1},
                      QuitPath{"KeepEnterNo", true, {0x0D, 'n'}, false, FileAfter::changed, 0},
                      QuitPath{"KeepEscape", true, {'y', 0x1B}, false, FileAfter::changed, 0},
                      QuitPath{"DiscardYes", true, {'n', 'y'}, true, FileAfter::original, -1},
                      QuitPath{"DiscardUpperNo", true, {'N', 'N'}, false, FileAfter::original, 0},
                      QuitPath{"DiscardEscape", true, {'n', 0x1B}, false, FileAfter::original, 0}),
    [](const ::testing::TestParamInfo<QuitPath>& info) { return info.param.name; });

class SavePrompt : public JournalTest {};

TEST_F(SavePrompt, AsksWithYAsTheDefaultAndBeepsAtOtherKeys) {
    start(original);
    make_changes(keys);
    // Neither x nor F7 is an answer, so each gives one tone and the prompt stays. The run then
    // stops with it still on the screen.
    keys.press({key::escape, key_for_char('x'), key::f7});
    EXPECT_TRUE(run());
    EXPECT_EQ(screen_text(6, 10, 12), "Save changes");
    EXPECT_EQ(screen_text(68, 16, 8), "ESC quit");
    EXPECT_EQ(attr_at(68, 16), colour::alert);
    EXPECT_EQ(screen_text(6, 12, 70),
              "Changes have been made to this file. Do you wish to keep changes(y/n)?");
    EXPECT_EQ(attr_at(6, 12), colour::alert_text);
    EXPECT_EQ(screen_text(39, 14, 3), "(y)");
    // Column 40 is the y inside "(y)", which starts at 39.
    EXPECT_EQ(console_screen().cursor_col, 40);
    EXPECT_EQ(console_screen().cursor_row, 14);
    EXPECT_EQ(keys.tones.size(), 2u);
}

TEST_F(SavePrompt, EscapeReturnsAndAsksAgainNextTime) {
    start(original);
    make_changes(keys);
    // The first Escape opens the prompt, the second dismisses it and the third opens it again. The
    // title found below belongs to that second prompt.
    keys.press({key::escape, key::escape, key::escape});
    EXPECT_TRUE(run());
    EXPECT_EQ(screen_text(6, 10, 12), "Save changes");
}

TEST_F(SavePrompt, KeepMakesTheNextEscapeGoStraightToQuit) {
    start(original);
    make_changes(keys);
    // After y the quit prompt comes up. The next Escape dismisses it, and the last one must bring
    // the quit prompt straight away, because keeping has emptied the journal.
    keys.press({key::escape, key_for_char('y'), key::escape, key::escape});
    EXPECT_TRUE(run());
    EXPECT_EQ(session.view.no_changes, 1);
    keys.press(key::escape);
    EXPECT_TRUE(run());
    EXPECT_EQ(screen_text(24, 10, 5), "Quit?");
}

// Random edits in both panes, with moves, repeated bytes and values equal to
// the old ones, kept or discarded round after round in one run: the file
// always ends as the model says, and nothing leaks.
TEST_F(SavePrompt, RoundsOfRandomEditsKeepOrDiscardExactly) {
    // The seed is fixed and the standard defines this generator's sequence, so a round that fails
    // will fail again in the same way.
    std::mt19937 random(20240611);
    // The file as the last prompt left it. The model starts equal to it and takes on the edits of
    // the round, and when the round ends one is copied over the other. 700 bytes make two full
    // pages and one of 188 bytes, so the page moves also meet a short page.
    std::vector<uint8_t> kept = counting_bytes(700);
    start(kept);
    std::vector<uint8_t> model = kept;
    const uint16_t moves[] = {key::right,   key::left,      key::up,   key::down,
                              key::page_up, key::page_down, key::home, key::end};
    int descriptors = open_descriptors();
    for (int round = 0; round < 60; ++round) {
        int actions = 1 + static_cast<int>(random() % 12);
        for (int action = 0; action < actions; ++action) {
            // One action in four is a move and one in four changes the pane. The other half are
            // edits.
            int choice = static_cast<int>(random() % 4);
            if (choice == 0) {
                keys.press(moves[random() % 8]);
            } else if (choice == 1) {
                keys.press(key::f1);
            } else {
                // This is the offset the edit will hit only because each action is run before the
                // next is chosen. Queueing several actions first would leave it out of date.
                int32_t offset = session.view.cursor_offset;
                // About one edit in three starts from the byte already there, to try a write that
                // changes nothing.
                uint8_t value = random() % 3 == 0 ? model[offset] : static_cast<uint8_t>(random());
                keys.press(key::enter);
                if (session.view.pane == 1) {
                    // The character pane gets only 0x20 to 0x7F. The remainder is 0 to 0x5F and is
                    // then shifted up, so 0x41 becomes 0x61.
                    value = static_cast<uint8_t>(0x20 + value % 0x60);
                    keys.press(key_for_char(value));
                } else if (value < 16 && random() % 2) {
                    // About half the values below 16 are typed as a single digit closed with
                    // Enter, so 0x0C may be typed as C alone.
                    keys.press(key_for_char("0123456789ABCDEF"[value]));
                    keys.press(key::enter);
                } else {
                    type_hex(keys, value);
                    keys.press(key::enter);
                }
                model[offset] = value;
            }
            ASSERT_TRUE(run());
        }
        ASSERT_EQ(file_bytes(), model) << "round " << round;
        bool keep = random() % 2;
        keys.press({key::escape});
        // The save prompt comes up only when there are changes. Without this test the letter would
        // go to the quit prompt, where y would end the session in the middle of the rounds.
        if (session.view.no_changes == 0) keys.press(key_for_char(keep ? 'y' : 'n'));
        // Answers the quit prompt, so that the session goes on to the next round.
        keys.press(key_for_char('n'));
        ASSERT_TRUE(run());
        if (keep)
            kept = model;
        else
            model = kept;
        ASSERT_EQ(file_bytes(), kept) << "round " << round;
        // Keeping and discarding must both leave the journal empty, or the next round's discard
        // would also undo older edits.
        ASSERT_TRUE(journal_bytes().empty());
        ASSERT_EQ(session.view.no_changes, 1);
        // Cell 17 is read at column 15 on row 6. The loop goes by the page's own count, since the
        // last page is not full.
        for (int i = 0; i < session.view.page.count; ++i) {
            char shown[3];
            snprintf(shown, sizeof shown, "%02x", kept[session.view.page_start + i]);
            ASSERT_EQ(screen_text(12 + 3 * (i % 16), 5 + i / 16, 2), shown)
                << "round " << round << " cell " << i;
        }
    }
    // Counted after 60 rounds, so even one descriptor left open in a single round is noticed.
    EXPECT_EQ(open_descriptors(), descriptors);
}

}  // namespace
