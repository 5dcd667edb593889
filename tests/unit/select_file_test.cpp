// Choosing the target: which files are refused and why, and the "Load a file"
// window with its field.
#include "lifecycle/select_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "console/keys.h"
#include "lifecycle/command_line.h"
#include "support/current_dir.h"
#include "support/fixture.h"

namespace {

// The descriptor the next open would get: it moves when one is left open.
int next_free_fd() {
    // POSIX hands out the lowest unused descriptor number, so the same answer before and after a
    // call means that call left nothing open.
    int fd = open("/dev/null", O_RDONLY);
    close(fd);
    return fd;
}

void make_sized(const std::string& path, off_t size) {
    write_file(path, {});
    // Extending by truncate leaves a hole, so even a file of 1 TiB takes up next to no disk. The
    // exact size is set whatever the path held before. A failed ASSERT here ends only this helper;
    // the calling test runs on with the failure recorded.
    ASSERT_EQ(truncate(path.c_str(), size), 0);
}

bool opens_for_writing(const std::string& path) {
    // Without O_CREAT a missing file stays missing, and O_NONBLOCK keeps the open from waiting on
    // a special file.
    int fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd >= 0) close(fd);
    return fd >= 0;
}

class SelectFile : public ::testing::Test {
   protected:
    // What one select_file call came to: accepted when it returned true, escaped when it returned
    // false, waiting when ScriptEnded cut it short at a wait for a key.
    enum class Outcome { accepted, escaped, waiting };

    // An accepted target leaves its descriptor open in files for the test to look at, so it is
    // closed here, before the temporary directory is destroyed with the other members. A negative
    // descriptor means there is nothing to close.
    void TearDown() override {
        if (files.descriptor >= 0) close(files.descriptor);
    }
    // select_file on name over the keys pressed; waiting when they ran out.
    Outcome select(const std::string& name, int64_t limit = default_size_limit) {
        typed = name;
        try {
            return select_file(typed, limit, files) ? Outcome::accepted : Outcome::escaped;
        } catch (const ScriptEnded&) {
            // The exception leaves the screen as it stood at that last wait, so a test can read
            // the window a user would be looking at.
            return Outcome::waiting;
        }
    }
    // The field covers columns 11 to 75 of row 12: 64 cells for characters and one more that stays
    // blank when the field is full.
    std::string field() { return screen_text(11, 12, 65); }
    // The window's row above the message, without the blanks around it.
    std::string hint_row() {
        std::string row = screen_text(5, 14, 72);
        size_t first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
        // On a blank row first is npos, and substr from there would throw, so that row is answered
        // with an empty string.
        return first == std::string::npos ? "" : row.substr(first, last - first + 1);
    }

    TempDir temp;
    MemoryBackend keys;
    Document files;
    std::string typed;
};

TEST_F(SelectFile, ChecksTheNamedFile) {
    // Only the size of a regular file matters here, so sparse files will do.
    auto sized = [](const char* name, off_t size) {
        // The inner lambda copies name and size because it runs later, in the loop, when the
        // parameters of sized are gone.
        return [name, size](const TempDir& t) {
            make_sized(t.file(name), size);
            return t.file(name);
        };
    };
    constexpr int64_t usual = default_size_limit, large = large_size_limit;
    constexpr off_t tebibyte = off_t{1} << 40;
    struct Case {
        const char* what;
        // A function rather than a path, because the file has to be made inside the running test's
        // own temporary directory. Each row calls it just before its check, so rows may reuse a
        // name such as M.BIN.
        std::function<std::string(const TempDir&)> make;
        int64_t limit;
        TargetCheck expected;
        // Compared only for accepted rows; refused rows carry a 0 that nothing reads.
        int64_t size;
    } cases[] = {
        {"missing", [](const TempDir& t) { return t.file("NONE.BIN"); }, usual, TargetCheck::not_found, 0},
        {"directory", [](const TempDir& t) { return t.path(); }, usual, TargetCheck::not_found, 0},
        {"fifo",
         [](const TempDir& t) {
             // Nobody holds the other end of this pipe, so a check that opened it for reading and
             // waited would hang the test. Mode 0600 lets the owner read and write, so permissions
             // cannot be the reason for the refusal.
             mkfifo(t.file("PIPE").c_str(), 0600);
             return t.file("PIPE");
         },
         usual, TargetCheck::not_found, 0},
        {"device", [](const TempDir&) { return std::string("/dev/null"); }, usual, TargetCheck::not_found, 0},
        {"empty", sized("E.BIN", 0), usual, TargetCheck::too_small, 0},
        {"empty, large", sized("E.BIN", 0), large, TargetCheck::too_small, 0},
        {"one byte",
         [](const TempDir& t) {
             write_file(t.file("1.BIN"), {0x41});
             return t.file("1.BIN");
         },
         usual, TargetCheck::accepted, 1},
        {"largest", sized("L.BIN", 51200), usual, TargetCheck::accepted, 51200},
        {"one too many", sized("M.BIN", 51201), usual, TargetCheck::too_large, 0},
        {"one too many for the usual, large", sized("M.BIN", 51201), large, TargetCheck::accepted, 51201},
        {"16 MiB without large", sized("X.BIN", 16777216), usual, TargetCheck::too_large, 0},
        {"16 MiB, large", sized("X.BIN", 16777216), large, TargetCheck::accepted, 16777216},
        {"one past 16 MiB, large", sized("Y.BIN", 16777217), large, TargetCheck::accepted, 16777217},
        // Cut to 32 bits this size would be 100 and pass.
        {"past 32 bits", sized("HUGE.BIN", (off_t{1} << 32) + 100), usual, TargetCheck::too_large, 0},
        {"past 32 bits, large", sized("HUGE.BIN", (off_t{1} << 32) + 100), large, TargetCheck::accepted,
         (int64_t{1} << 32) + 100},
        {"1 TiB, large", sized("T.BIN", tebibyte), large, TargetCheck::accepted, tebibyte},
        {"one past 1 TiB, large", sized("U.BIN", tebibyte + 1), large, TargetCheck::too_large, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is made before the free descriptor is noted, so a change seen afterwards can
        // only come from open_target.
        std::string name = c.make(temp);
        int free_fd = next_free_fd();
        Document opened;
        EXPECT_EQ(open_target(name, c.limit, opened), c.expected);
        // A refusal must leave no descriptor in the document and none open elsewhere either, which
        // the unchanged next descriptor shows.
        if (c.expected != TargetCheck::accepted) {
            EXPECT_EQ(opened.descriptor, -1);
            EXPECT_EQ(next_free_fd(), free_fd);
            continue;
        }
        EXPECT_EQ(opened.size, c.size);
        // The access mode is a small number within the flags, not a bit of its own, so it has to
        // be masked out before it is compared. O_NONBLOCK must be off on the descriptor handed
        // back, whatever the open itself used.
        int flags = fcntl(opened.descriptor, F_GETFL);
        EXPECT_EQ(flags & O_ACCMODE, O_RDWR);
        EXPECT_EQ(flags & O_NONBLOCK, 0);
        // TearDown closes only files, so this local document's descriptor is closed here;
        // otherwise one would pile up for each accepted row.
        close(opened.descriptor);
    }
}

TEST_F(SelectFile, FileLockedByAnotherProgramIsInUseAndStaysLockedWhileOpen) {
    write_file(temp.file("GAME.SAV"), counting_bytes(300));
    // A flock lock belongs to one open of the file, not to the process, so a second open in this
    // same test stands in for another program. Read access is enough to take the lock.
    int holder = open(temp.file("GAME.SAV").c_str(), O_RDONLY);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    int free_fd = next_free_fd();
    EXPECT_EQ(open_target(temp.file("GAME.SAV"), default_size_limit, files), TargetCheck::in_use);
    EXPECT_EQ(files.descriptor, -1);
    EXPECT_EQ(next_free_fd(), free_fd);
    EXPECT_STREQ(target_check_message(TargetCheck::in_use), "File is in use");
    // A viewer neither minds the lock nor takes one.
    Document viewer;
    // Has to be set before open_target, which is what makes this open a viewer's.
    viewer.read_only = true;
    ASSERT_EQ(open_target(temp.file("GAME.SAV"), default_size_limit, viewer), TargetCheck::accepted);
    // Closing the only descriptor of that open releases its lock. The viewer is still open, so the
    // lock that second then gets shows that the viewer holds none.
    close(holder);
    int second = open(temp.file("GAME.SAV").c_str(), O_RDONLY);
    EXPECT_EQ(flock(second, LOCK_EX | LOCK_NB), 0);
    close(second);
    close(viewer.descriptor);

    ASSERT_EQ(open_target(temp.file("GAME.SAV"), default_size_limit, files), TargetCheck::accepted);
    second = open(temp.file("GAME.SAV").c_str(), O_RDONLY);
    // LOCK_NB makes the refused lock fail at once. Without it the test would wait for ever on a
    // lock that it holds itself through files.
    EXPECT_NE(flock(second, LOCK_EX | LOCK_NB), 0);
    close(second);
}

TEST_F(SelectFile, FileThatCannotBeWrittenIsReadOnlyWhateverItsSize) {
    std::vector<std::string> names;
    // Root passes over permission bits, so mode 0444 would refuse it nothing. For root the test
    // turns to the running executable, which Linux does not let anyone open for writing.
    if (geteuid() != 0) {
        write_file(temp.file("RO.BIN"), counting_bytes(300));
        // An empty file would be too small if it could be written; here the refused write access
        // has to be the answer instead.
        write_file(temp.file("EMPTY_RO.BIN"), {});
        for (const char* name : {"RO.BIN", "EMPTY_RO.BIN"}) {
            chmod(temp.file(name).c_str(), 0444);
            names.push_back(temp.file(name));
        }
    } else {
        // Root writes any file but a running program's own.
        names.push_back("/proc/self/exe");
    }
    for (const std::string& name : names) {
        // Some systems grant the write anyway, and then there is no refusal to test. The skip
        // returns from the whole test, so names after this one are not tried.
        if (opens_for_writing(name)) GTEST_SKIP() << name << " is writable here";
        int free_fd = next_free_fd();
        for (int32_t limit : {default_size_limit, large_size_limit})
            EXPECT_EQ(open_target(name, limit, files), TargetCheck::read_only) << name;
        EXPECT_EQ(next_free_fd(), free_fd);
    }
}

TEST_F(SelectFile, AcceptedNameDrawsNothing) {
    write_file(temp.file("GAME.SAV"), counting_bytes(700));
    Screen blank;
    ASSERT_EQ(select(temp.file("GAME.SAV")), Outcome::accepted);
    EXPECT_EQ(files.accepted_path, temp.file("GAME.SAV"));
    EXPECT_EQ(files.size, 700);
    // Compares the cells only, not the cursor or the attribute.
    EXPECT_TRUE(console_screen().cells == blank.cells);
}

TEST_F(SelectFile, RefusalOpensTheWindowWithItsMessageAndAnEmptyField) {
    // No keys are scripted, so the run ends at the window's first wait for one.
    EXPECT_EQ(select(temp.file("NONE.BIN")), Outcome::waiting);
    EXPECT_EQ(screen_text(35, 1, 12), "Pemrod v1.0a");
    // In code page 437 0xC9 and 0xBC are the upper left and lower right corners of a double-line
    // box, so the window spans columns 4 to 77 and rows 10 to 16.
    EXPECT_EQ(char_at(4, 10), 0xC9);
    EXPECT_EQ(char_at(77, 16), 0xBC);
    EXPECT_EQ(screen_text(6, 10, 11), "Load a file");
    EXPECT_EQ(screen_text(68, 16, 8), "ESC quit");
    EXPECT_EQ(attr_at(68, 16), colour::file_window);
    EXPECT_EQ(screen_text(6, 12, 4), "File");
    EXPECT_EQ(attr_at(6, 12), colour::file_window);
    EXPECT_EQ(field(), std::string(65, ' '));
    for (int col = 11; col <= 75; ++col) EXPECT_EQ(attr_at(col, 12), colour::field) << col;
    EXPECT_EQ(attr_at(10, 12), colour::file_window);
    EXPECT_EQ(attr_at(76, 12), colour::file_window);
    EXPECT_EQ(screen_text(30, 15, 20), "   File not found   ");
    EXPECT_EQ(attr_at(32, 15), colour::file_window);
    // The message is centred with one blank on each side of it kept in the window's colour: 14
    // characters start at 4 + (72 - 14) / 2 = 33 and end at 46.
    EXPECT_EQ(attr_at(33, 15), colour::file_message);
    EXPECT_EQ(attr_at(46, 15), colour::file_message);
    EXPECT_EQ(attr_at(47, 15), colour::file_window);
    EXPECT_EQ(console_screen().cursor_col, 11);
    EXPECT_EQ(console_screen().cursor_row, 12);
    EXPECT_EQ(console_screen().attribute, colour::field);
    EXPECT_EQ(files.descriptor, -1);
}

// The window stands over the middle of the whole terminal, and a resize
// puts it over the new middle at once with its message and the name typed
// so far; the field takes the rest of the name there.
TEST_F(SelectFile, WindowFollowsAResizeWithTheNameTyped) {
    write_file(temp.file("GAME.SAV"), counting_bytes(700));
    std::string name = temp.file("GAME.SAV");
    keys.type(name.substr(0, 3).c_str());
    // From 80 by 25 to 120 by 40 the middle moves by (120 - 80) / 2 = 20 columns and (40 - 25) / 2
    // = 7 rows, halves dropped. The corner at 4,10 is therefore expected at 24,17, and the cursor
    // after three characters at 11 + 20 + 3 = 34.
    keys.resize(120, 40);
    EXPECT_EQ(select(temp.file("NONE.BIN")), Outcome::waiting);
    EXPECT_EQ(screen_text(55, 1, 12), "Pemrod v1.0a");
    EXPECT_EQ(char_at(24, 17), 0xC9);
    EXPECT_EQ(screen_text(26, 17, 11), "Load a file");
    EXPECT_EQ(screen_text(31, 19, 3), name.substr(0, 3));
    EXPECT_EQ(screen_text(50, 22, 20), "   File not found   ");
    EXPECT_EQ(char_at(4, 10), 0xB1) << "the backdrop where it stood";
    EXPECT_EQ(console_screen().cursor_col, 34);
    EXPECT_EQ(console_screen().cursor_row, 19);

    keys.type(name.substr(0, 3).c_str());
    keys.resize(100, 30);
    // The carriage return at the end stands for Enter. The name is accepted only if the three
    // characters typed before the resize are still in the field.
    keys.type((name.substr(3) + "\r").c_str());
    ASSERT_EQ(select(temp.file("NONE.BIN")), Outcome::accepted);
    EXPECT_EQ(files.accepted_path, name);
    // Silence shows that the resize was not taken for a rejected key.
    EXPECT_TRUE(keys.tones.empty());
}

// "File is too large" gains a line on how to open the file, or on the most
// that --large opens; ESC while it shows fails the run.
TEST_F(SelectFile, TooLargeNamesLargeAndItsLimit) {
    const std::string opens = "Start pemrod with --large to open a file of up to 1 TiB";
    const std::string beyond = "--large opens a file of up to 1 TiB, and none larger";
    struct Case {
        off_t size;
        int64_t limit;
        // Refers to one of the two strings above, which outlive the table.
        const std::string& hint;
    } cases[] = {
        {51201, default_size_limit, opens},
        {large_size_limit, default_size_limit, opens},
        {large_size_limit + 1, default_size_limit, beyond},
        {large_size_limit + 1, large_size_limit, beyond},
    };
    make_sized(temp.file("BIG.BIN"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        ASSERT_EQ(truncate(temp.file("BIG.BIN").c_str(), c.size), 0);
        // Clears left_too_large from the round before, which would otherwise satisfy the check
        // below. No descriptor is lost, as each round ends in a refusal.
        files = Document{};
        keys.press(key::escape);
        EXPECT_EQ(select(temp.file("BIG.BIN"), c.limit), Outcome::escaped);
        EXPECT_EQ(screen_text(31, 15, 17), "File is too large");
        EXPECT_EQ(hint_row(), c.hint);
        // The hint is centred by the same rule as the message: 55 characters start at column 4 +
        // 17 / 2 = 12, and 52 characters at 4 + 20 / 2 = 14.
        EXPECT_EQ(attr_at(4 + (72 - static_cast<int>(c.hint.size())) / 2, 14), colour::file_message);
        EXPECT_TRUE(files.left_too_large);
    }
}

TEST_F(SelectFile, TheLineOnLargeGoesWithTheNextMessage) {
    make_sized(temp.file("BIG.BIN"), 51201);
    // The first refusal leaves the field empty, so the second name is typed in full.
    keys.type(temp.file("NONE.BIN").c_str());
    keys.press({key::enter, key::escape});
    EXPECT_EQ(select(temp.file("BIG.BIN")), Outcome::escaped);
    EXPECT_EQ(screen_text(33, 15, 14), "File not found");
    EXPECT_EQ(hint_row(), "");
    // The flag follows the message on show when ESC is pressed, not an earlier refusal in the same
    // run.
    EXPECT_FALSE(files.left_too_large);
}

TEST_F(SelectFile, EmptyNameOpensTheWindowWithoutAMessage) {
    keys.press(key::escape);
    // An empty name is not tried as a file: the message row stays blank instead of reporting a
    // file not found.
    EXPECT_EQ(select(""), Outcome::escaped);
    EXPECT_EQ(screen_text(6, 10, 11), "Load a file");
    EXPECT_EQ(screen_text(5, 15, 72), std::string(72, ' '));
    EXPECT_TRUE(files.accepted_path.empty());
}

// Marks a backdrop cell at the first wait for a key: a window drawn again
// would paint it over.
class MarkingBackend : public MemoryBackend {
   public:
    uint16_t next_key(int timeout_ms) override {
        // A timeout of 0 only polls for a key, so the mark waits for the first call that may
        // block, when the window is already drawn.
        if (!marked && timeout_ms != 0) {
            marked = true;
            const Screen& screen = console_screen();
            // The caller goes on printing at its own cursor and in its own colour, so both are
            // saved here and put back after the mark.
            int col = screen.cursor_col, row = screen.cursor_row;
            uint8_t attr = screen.attribute;
            // Row 20 lies below the window's last row, 16, so only a fresh backdrop can erase the
            // mark.
            move_to(2, 20);
            con_print("X");
            move_to(col, row);
            set_attr(attr);
        }
        // The base call comes last because it may throw ScriptEnded, and the mark has to be on the
        // screen by then.
        return MemoryBackend::next_key(timeout_ms);
    }
    bool marked = false;
};

// Three refusals in one run: NONE from the caller opens the window, EMPTY.BIN is too small, and
// NONE typed again is not found. It uses no fixture because it needs MarkingBackend in place of
// the usual backend.
TEST(SelectFileWindow, LaterRefusalsRewriteOnlyTheFieldAndTheMessage) {
    TempDir temp;
    MarkingBackend keys;
    InDirectory in_temp(temp.path());
    ASSERT_TRUE(in_temp.entered);
    write_file("EMPTY.BIN", {});
    keys.type("EMPTY.BIN");
    keys.press(key::enter);
    keys.type("NONE");
    keys.press(key::enter);
    Document files;
    std::string typed = "NONE";
    EXPECT_THROW(select_file(typed, default_size_limit, files), ScriptEnded);
    EXPECT_EQ(char_at(2, 20), 'X');
    EXPECT_EQ(screen_text(11, 12, 65), std::string(65, ' '));
    // The longer "File is too small" from column 31 leaves nothing behind.
    EXPECT_EQ(screen_text(30, 15, 20), "   File not found   ");
    EXPECT_TRUE(keys.tones.empty());
}

TEST_F(SelectFile, RejectedKeysBeepOnceEachAndChangeNothing) {
    // Enter is refused because the field is empty, and backspace because there is nothing to
    // erase.
    keys.press({key::enter, key::backspace, key::tab, key::up, key::f1, key_for_char(0xE9)});
    EXPECT_EQ(select(""), Outcome::waiting);
    ASSERT_EQ(keys.tones.size(), 6u);
    for (const Tone& tone : keys.tones) {
        EXPECT_EQ(tone.hz, 1000);
        EXPECT_EQ(tone.ms, 20);
    }
    // Neither scan code (0x48 'H', 0x3B ';') may reach the field.
    EXPECT_EQ(field(), std::string(65, ' '));
    EXPECT_EQ(console_screen().cursor_col, 11);
}

TEST_F(SelectFile, KeysTypedAheadAllCount) {
    keys.type_ahead(key_for_char('Q'));
    keys.type("A");
    keys.type_ahead(key_for_char('Q'));
    EXPECT_EQ(select(""), Outcome::waiting);
    // The fourth cell is still blank, so none of the three characters went in twice.
    EXPECT_EQ(screen_text(11, 12, 4), "QAQ ");
}

// A pasted name goes in whole, its line's end refused, and the next Enter
// tries it; a name past the field's 64 characters keeps the first 64.
TEST_F(SelectFile, PastedNameIsTypedInAndTriedOnEnter) {
    std::string name = temp.file("pasted.bin");
    write_file(name, {1, 2, 3});
    // The line feed inside the paste must not act as Enter. It is refused with the single tone
    // counted below, and the name waits for the real key.
    keys.paste((name + "\n").c_str());
    keys.press(key::enter);
    EXPECT_EQ(select(""), Outcome::accepted);
    EXPECT_EQ(files.accepted_path, name);
    EXPECT_EQ(keys.tones.size(), 1u);

    std::string long_name(70, 'x');
    keys.tones.clear();
    keys.paste(long_name.c_str());
    EXPECT_EQ(select(""), Outcome::waiting);
    EXPECT_EQ(field(), std::string(64, 'x') + " ");
    // Six of the 70 characters do not fit, yet the paste beeps once, not once for each.
    EXPECT_EQ(keys.tones.size(), 1u);
}

TEST_F(SelectFile, FieldHoldsSixtyFourCharactersAndBackspaceErasesTheLast) {
    std::string text;
    // The characters run from '!' to '`', all different, so a lost or swapped one would show. The
    // '~' typed next is not among them.
    for (int i = 0; i < 64; ++i) text += static_cast<char>('!' + i);
    keys.type(text.c_str());
    keys.type("~");
    keys.press(key::backspace);
    EXPECT_EQ(select(""), Outcome::waiting);
    EXPECT_EQ(keys.tones.size(), 1u);
    // The '~' never went in, so backspace takes the 64th character: 63 remain, followed by two
    // blanks in the 65 cells, with the cursor at 11 + 63 = 74.
    EXPECT_EQ(screen_text(11, 12, 65), text.substr(0, 63) + "  ");
    EXPECT_EQ(attr_at(74, 12), colour::field);
    EXPECT_EQ(console_screen().cursor_col, 74);
}

TEST_F(SelectFile, TypedNameIsTriedAndAccepted) {
    // The name alone fills all 64 characters, so it has to be relative; a directory in front of it
    // would not fit.
    InDirectory in_temp(temp.path());
    ASSERT_TRUE(in_temp.entered);
    std::string name = std::string(60, 'N') + ".BIN";
    write_file(name, {1, 2, 3});
    // Q takes the 64th place and R is refused by the full field, so the one backspace removes Q.
    // The last letter of the name then goes in its place.
    keys.type((name.substr(0, 63) + "Q").c_str());
    keys.type("R");
    keys.press(key::backspace);
    keys.type(name.substr(63).c_str());
    keys.press(key::enter);
    EXPECT_EQ(select("NONE"), Outcome::accepted);
    EXPECT_EQ(files.accepted_path, name);
    EXPECT_EQ(files.size, 3);
    EXPECT_GE(files.descriptor, 0);
}

TEST_F(SelectFile, EscapeGivesUpWithNothingOpen) {
    write_file(temp.file("GOOD.BIN"), {1});
    int free_fd = next_free_fd();
    // Part of a name is in the field when ESC comes; it must be neither tried nor reported as
    // accepted.
    keys.type(temp.file("GOOD.BIN").substr(0, 20).c_str());
    keys.press(key::escape);
    EXPECT_EQ(select(temp.file("NONE.BIN")), Outcome::escaped);
    EXPECT_TRUE(files.accepted_path.empty());
    EXPECT_EQ(files.descriptor, -1);
    EXPECT_EQ(next_free_fd(), free_fd);
}

}  // namespace
