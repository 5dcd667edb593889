// The command shell: the bars it hands over, the screen put back, the two
// error windows, and where the interpreter is looked for.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "console/keys.h"
#include "lifecycle/start_up.h"
#include "support/current_dir.h"
#include "support/fixture.h"
#include "support/view_checks.h"
#include "tools/run_shell.h"

namespace {

// Keeps what the screen showed when the terminal was handed over.
class HandoverBackend : public MemoryBackend {
   public:
    // The copy is taken once the base class has done its own part of the handover. Each later
    // handover overwrites it, so a test has to read it before pressing F6 again.
    void suspend() override {
        MemoryBackend::suspend();
        at_suspend = console_screen();
    }
    Screen at_suspend;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
   public:
    ScopedVariable(const char* name, const std::string& value) : name(name) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may no longer be valid after the variable changes. An unset variable leaves
        // previous without a value, which is not the same as an empty string.
        if (const char* old = getenv(name)) previous = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        // A variable that was unset before the test is removed again instead of being left empty.
        // This holds even when the test body has changed or removed it in the meantime.
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

   private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass string
    // literals.
    const char* name;
    std::optional<std::string> previous;
};

// The mode is set by chmod after the file is written, so the umask does not alter it. With 0644
// the script exists but cannot be executed, which gives a different error from a missing file.
void write_script(const std::string& path, const std::string& body, mode_t mode = 0755) {
    std::string text = "#!/bin/sh\n" + body + "\n";
    write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
    chmod(path.c_str(), mode);
}

// F_OK asks only whether the path exists, not whether it can be read or run. A relative path is
// looked up from the current directory.
bool file_exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

class ShellCommand : public SessionTest {
   protected:
    void SetUp() override { open(counting_bytes(600)); }
    // The screen as the key loop leaves it before F6.
    Screen settled_screen() {
        // Moving down first takes the cursor off its opening place, so a later comparison also
        // shows whether that position survived.
        keys.press(key::down);
        run();
        return console_screen();
    }
};

// Keys for these tests must be pressed on terminal, and counts and tones read from it, since the
// inherited keys object is not the attached backend.
class ShellHandover : public ShellCommand {
   protected:
    // Built after the fixture's own backend, so this is the one attached.
    HandoverBackend terminal;
};

}  // namespace

TEST_F(ShellHandover, BarsAboveTheShellThenTheScreenComesBack) {
    // One program exits with 0 and the other with 1. Both must bring the editor back without an
    // error window or a beep, so the shell's exit status counts for nothing.
    for (const char* shell : {"/bin/true", "/bin/false"}) {
        SCOPED_TRACE(shell);
        ScopedVariable variable("SHELL", shell);
        terminal.press(key::down);
        run();
        Screen before = console_screen();
        ViewState view = session.view;
        // The backend lives through both passes and its counters go on growing, so the count is
        // compared with the one before F6 and not with 1.
        int suspends = terminal.suspends;
        terminal.press(key::f6);
        run();
        EXPECT_EQ(terminal.suspends, suspends + 1);
        EXPECT_EQ(terminal.resumes, terminal.suspends);
        EXPECT_TRUE(same_cells(before, console_screen()));
        EXPECT_EQ(view_differences(view, session.view), "");
        EXPECT_TRUE(terminal.tones.empty());

        const Screen& bars = terminal.at_suspend;
        // The title has 12 characters and 68 blanks after it, the hint 34 with 23 blanks on either
        // side. Both come to exactly 80, so the loop below can index them for every column.
        std::string title = "Pemrod v1.0a" + std::string(68, ' ');
        std::string help = std::string(23, ' ') + "Type exit to return to Pemrod ...." + std::string(23, ' ');
        // Screen columns count from 1 and string positions from 0, hence col - 1.
        for (int col = 1; col <= 80; ++col) {
            EXPECT_EQ(bars.at(col, 1), (Cell{static_cast<uint8_t>(title[col - 1]), colour::shell_title_bar}));
            EXPECT_EQ(bars.at(col, 2), (Cell{static_cast<uint8_t>(help[col - 1]), colour::shell_hint_bar}));
            for (int row = 3; row <= 25; ++row) ASSERT_EQ(bars.at(col, row), (Cell{' ', colour::plain}));
        }
        // Column 1 of row 3 is the first cell below the two bars, so what the shell prints starts
        // there and leaves them standing.
        EXPECT_EQ(bars.cursor_col, 1);
        EXPECT_EQ(bars.cursor_row, 3);
        EXPECT_EQ(bars.attribute, colour::plain);
    }
}

TEST_F(ShellCommand, AnInterpreterThatCannotStartIsReported) {
    write_script(temp.file("not-runnable"), "exit 0", 0644);
    // The first two cases cannot be found at all, while the third exists without execute
    // permission, so each kind of failure has its own message. The columns centre the text: 22
    // characters from column 30 end at 51, and 31 from column 25 end at 55.
    struct Case {
        const char* name;
        std::string shell;
        int col;
        const char* message;
    } cases[] = {
        {"missing file", temp.file("no-such-shell"), 30, "Can't find COMMAND.COM"},
        {"bare name on no PATH directory", "pemrod-no-such-shell", 30, "Can't find COMMAND.COM"},
        {"not executable", temp.file("not-runnable"), 25, "Not enough memory for DOS shell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedVariable variable("SHELL", c.shell);
        show_first_screen(session);  // no window left from the case before
        keys.press(key::f6);
        run();
        // The counts need only match, so the test holds whether a failure shows before the
        // terminal is handed over or after.
        EXPECT_EQ(keys.resumes, keys.suspends);
        EXPECT_EQ(screen_text(25, 10, 5), "Error");
        EXPECT_EQ(attr_at(23, 10), colour::alert);
        EXPECT_EQ(screen_text(42, 16, 14), "ENTER continue");
        EXPECT_EQ(attr_at(42, 16), colour::alert);
        EXPECT_EQ(screen_text(c.col, 13, static_cast<int>(strlen(c.message))), c.message);
        EXPECT_EQ(attr_at(c.col, 13), colour::alert_text);
    }
}

TEST_F(ShellCommand, ErrorWindowClosesOnlyOnEnterAndLeavesNoTrace) {
    ScopedVariable variable("SHELL", temp.file("no-such-shell"));
    Screen before = settled_screen();
    // Escape, 'y' and the second F6 each beep while the window is open, which makes three, and
    // Enter then closes it in silence. Had Escape closed it, the second F6 would have opened a new
    // window instead of beeping.
    keys.press({key::f6, key::escape, 'y', key::f6, key::enter});
    run();
    EXPECT_EQ(keys.tones.size(), 3u);
    EXPECT_TRUE(same_cells(before, console_screen()));
}

// Ctrl+C must still stop what the user runs in the shell, yet not reach the
// editor, which must get its own handling back afterwards.
volatile sig_atomic_t editor_signalled = 0;
void note_signal(int) {
    editor_signalled = 1;
}

TEST_F(ShellCommand, ChildStartsBareWithDefaultSignalsAndOurEnvironment) {
    std::string report = temp.file("report");
    // Builtins only: a shell waiting for a command of its own blocks signals.
    write_script(temp.file("probe"),
                 "echo \"$# $PEMROD_PROBE\" > " + report +
                     "\nwhile read key value; do case $key in Sig*) echo $key $value;; esac"
                     "\ndone < /proc/$$/status >> " +
                     report + "\nkill -INT $PPID; kill -QUIT $PPID");
    ScopedVariable shell("SHELL", temp.file("probe"));
    ScopedVariable probe("PEMROD_PROBE", "inherited");
    struct sigaction handler = {}, old_interrupt, old_quit, interrupt_after, quit_after;
    handler.sa_handler = note_signal;
    sigaction(SIGINT, &handler, &old_interrupt);
    sigaction(SIGQUIT, &handler, &old_quit);
    // The editor ignores the file size signal; a shell must not inherit that.
    void (*old_file_size)(int) = signal(SIGXFSZ, SIG_IGN);
    editor_signalled = 0;
    keys.press(key::f6);
    run();
    signal(SIGXFSZ, old_file_size);
    // One call puts the old handler back and stores the one that was in force after the run, so
    // the check below still sees what the editor left.
    sigaction(SIGINT, &old_interrupt, &interrupt_after);
    sigaction(SIGQUIT, &old_quit, &quit_after);
    // The flag stays 0 only if the two signals were ignored while the child ran. Signals merely
    // blocked would be delivered once unblocked and set it.
    EXPECT_EQ(editor_signalled, 0);
    EXPECT_EQ(interrupt_after.sa_handler, note_signal);
    EXPECT_EQ(quit_after.sa_handler, note_signal);

    std::vector<uint8_t> bytes = read_file(report);
    std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.substr(0, text.find('\n')), "0 inherited");
    for (const char* line : {"SigIgn:", "SigBlk:"}) {
        size_t at = text.find(line);
        // Going on without the line would form a pointer from npos, so the test must stop here.
        ASSERT_NE(at, std::string::npos) << line;
        unsigned long long mask = strtoull(text.c_str() + at + strlen(line), nullptr, 16);
        // Signal n is bit n - 1 of the mask: SIGINT is 2 and so 0x2, SIGQUIT is 3 and so 0x4.
        EXPECT_EQ(mask & (1ull << (SIGINT - 1)), 0u) << line;
        EXPECT_EQ(mask & (1ull << (SIGQUIT - 1)), 0u) << line;
        EXPECT_EQ(mask & (1ull << (SIGXFSZ - 1)), 0u) << line;
    }
}

class ProgramSearch : public ::testing::Test {
   protected:
    void SetUp() override {
        mkdir(temp.file("bin").c_str(), 0755);
        mkdir(temp.file("sub").c_str(), 0755);
        mkdir(temp.file("locked").c_str(), 0755);
        // The copies in the top directory and in sub leave a marker file when run; the one in bin
        // just exits.
        write_script(temp.file("tool"), "touch planted-ran");
        write_script(temp.file("sub/tool"), "touch planted-ran");
        write_script(temp.file("bin/tool"), "exit 0");
        write_script(temp.file("locked/tool"), "exit 0", 0644);
        ASSERT_TRUE(in_temp.entered);
    }

    // The order matters: in_temp is built from temp's path, and being declared later it is
    // destroyed first, while the directory still exists.
    TempDir temp;
    InDirectory in_temp{temp.path()};
};

TEST_F(ProgramSearch, BareNamesAreFoundAlongAbsolutePathEntriesOnly) {
    std::string bin = temp.file("bin"), locked = temp.file("locked");
    // An entry that is empty or relative is passed over, even where it leads to a runnable tool.
    // EACCES comes back only when a copy was found but none could run; with no copy at all the
    // answer is ENOENT.
    struct Case {
        const char* name;
        std::string program, path;
        int error;
        std::string found;
    } cases[] = {
        {"empty and dot entries skipped", "tool", ":.:" + bin, 0, bin + "/tool"},
        {"trailing empty entry skipped", "tool", bin + ":", 0, bin + "/tool"},
        {"only the current directory", "tool", ":.::./", ENOENT, ""},
        {"relative entry skipped", "tool", "sub", ENOENT, ""},
        {"empty PATH", "tool", "", ENOENT, ""},
        {"unrunnable copy passed over", "tool", locked + ":" + bin, 0, bin + "/tool"},
        {"only an unrunnable copy", "tool", locked, EACCES, ""},
        {"a name with a slash as it is", "./tool", bin, 0, "./tool"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string found;
        EXPECT_EQ(find_program(c.program, c.path.c_str(), found), c.error);
        if (c.error == 0) {
            EXPECT_EQ(found, c.found);
        }
    }
}

TEST_F(ProgramSearch, PlantedInterpreterInTheCurrentDirectoryNeverRuns) {
    ScopedVariable shell("SHELL", "tool");
    // By the usual PATH rules both the empty entry and the dot mean the current directory, where
    // an executable tool is lying.
    ScopedVariable path("PATH", ":.");
    EXPECT_EQ(run_shell(), ShellResult::not_found);
    EXPECT_FALSE(file_exists("planted-ran"));
}

TEST(ShellName, SetEmptyOrUnset) {
    ScopedVariable variable("SHELL", "/bin/bash");
    EXPECT_EQ(shell_name(), "/bin/bash");
    // The test changes the variable directly; the destructor of variable still restores the value
    // from before the test. Empty must give the same answer as unset.
    setenv("SHELL", "", 1);
    EXPECT_EQ(shell_name(), "/bin/sh");
    unsetenv("SHELL");
    EXPECT_EQ(shell_name(), "/bin/sh");
}
