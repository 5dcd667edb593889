// The window for an earlier run's journal: it names the file the journal
// belongs to in a command that can be typed here, and says FILE where the
// journal does not say or the command would not fit.
#include "screen/journal_windows.h"

#include <string>

#include "support/current_dir.h"
#include "support/fixture.h"

namespace {

TEST(JournalWindows, TheKeptJournalsWindowNamesItsFile) {
    TempDir temp;
    InDirectory in_temp{temp.path()};
    ASSERT_TRUE(in_temp.entered);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    const std::string deep = "/srv/" + std::string(60, 'd') + "/GAME.SAV";
    struct Case {
        const char* what;
        MovedJournal moved;
        std::string command, file;
    } cases[] = {
        {"a file here",
         {"pemrod.dat.1", 3, {true, 1, 2, 600, std::string(here) + "/GAME.SAV"}},
         "To undo them:  pemrod --undo GAME.SAV pemrod.dat.1",
         "They belong to " + std::string(here) + "/GAME.SAV."},
        {"a file elsewhere",
         {"pemrod.dat.2", 3, {true, 1, 2, 600, "/saves/my game.sav"}},
         "To undo them:  pemrod --undo '/saves/my game.sav' pemrod.dat.2",
         "They belong to /saves/my game.sav."},
        {"a path too long for the command",
         {"pemrod.dat.3", 3, {true, 1, 2, 600, deep}},
         "To undo them:  pemrod --undo FILE pemrod.dat.3",
         "with FILE ..." + deep.substr(deep.size() - 54)},
        {"a journal that does not say",
         {"pemrod.dat.4", 3, {}},
         "To undo them:  pemrod --undo FILE pemrod.dat.4",
         "with FILE the file that run changed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryBackend keys;
        clear_screen();
        EXPECT_THROW(tell_moved_journal(c.moved), ScriptEnded);
        EXPECT_EQ(screen_text(8, 13, 68), c.command + std::string(68 - c.command.size(), ' '));
        EXPECT_EQ(screen_text(8, 14, 68), c.file + std::string(68 - c.file.size(), ' '));
        EXPECT_LE(c.file.size(), 67u);
    }
}

}  // namespace
