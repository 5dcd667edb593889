// Viewing only: which files open and how, what the screen says, and that no
// key writes anything, neither into the file nor a journal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "console/keys.h"
#include "lifecycle/command_line.h"
#include "lifecycle/select_file.h"
#include "lifecycle/start_up.h"
#include "support/current_dir.h"
#include "support/fixture.h"

namespace {

// Every name in dir, so a file left behind anywhere in it shows.
std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ReadOnly : public SessionTest {
   protected:
    // Opens a file nobody may write, the way start-up does with -r.
    void open_read_only(const std::vector<uint8_t>& bytes) {
        target_path = temp.file("VIEW.BIN");
        write_file(target_path, bytes);
        ASSERT_EQ(chmod(target_path.c_str(), 0444), 0);
        session.document.read_only = true;
        ASSERT_EQ(open_target(target_path, default_size_limit, session.document), TargetCheck::accepted);
        session.document.accepted_path = target_path;
        session.document.display_name = base_name(target_path);
        show_first_screen(session);
    }
};

}  // namespace

TEST_F(ReadOnly, AnyReadableFileOfAUsableSizeOpensForReadingOnly) {
    write_file(temp.file("EMPTY.BIN"), {});
    write_file(temp.file("LARGE.BIN"), std::vector<uint8_t>(51201));
    ASSERT_EQ(mkdir(temp.file("DIR").c_str(), 0755), 0);
    struct Case {
        const char* name;
        size_t size;
        TargetCheck check;
    } cases[] = {
        {"ONE.BIN", 1, TargetCheck::accepted},      {"LARGEST.BIN", 51200, TargetCheck::accepted},
        {"EMPTY.BIN", 0, TargetCheck::too_small},   {"LARGE.BIN", 51201, TargetCheck::too_large},
        {"MISSING.BIN", 0, TargetCheck::not_found}, {"DIR", 0, TargetCheck::not_found},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = temp.file(c.name);
        if (c.check == TargetCheck::accepted) {
            write_file(path, std::vector<uint8_t>(c.size, 0x5A));
            ASSERT_EQ(chmod(path.c_str(), 0444), 0);
        }
        Document files;
        files.read_only = true;
        ASSERT_EQ(open_target(path, default_size_limit, files), c.check);
        if (c.check != TargetCheck::accepted) {
            EXPECT_EQ(files.descriptor, -1);
            continue;
        }
        EXPECT_EQ(files.size, static_cast<int32_t>(c.size));
        EXPECT_EQ(fcntl(files.descriptor, F_GETFL) & O_ACCMODE, O_RDONLY);
        close(files.descriptor);
    }
}

TEST_F(ReadOnly, TheTitleLineSaysSoInTheMainScreenAndTheFileWindow) {
    open_read_only(counting_bytes(300));
    EXPECT_EQ(screen_text(35, 1, 24), "Pemrod v1.0a  Read-only ");
    EXPECT_EQ(attr_at(47, 1), colour::title_bar);
    for (int col = 48; col <= 58; ++col) EXPECT_EQ(attr_at(col, 1), colour::read_only_mark) << col;
    EXPECT_EQ(attr_at(59, 1), colour::title_bar);

    Document files;
    files.read_only = true;
    std::string name = temp.file("MISSING.BIN");
    try {
        select_file(name, default_size_limit, files);
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(screen_text(6, 10, 11), "Load a file");
    EXPECT_EQ(screen_text(35, 1, 24), "Pemrod v1.0a  Read-only ");
}

// Every key that edits, in either pane, then ESC: no edit field, no typing
// mode, no undo, no paste, no save prompt, the file as it was and no pemrod.dat.
TEST_F(ReadOnly, EnterOnlyBeepsAndEscapeAsksOnlyWhetherToQuit) {
    InDirectory in_temp{temp.path()};
    ASSERT_TRUE(in_temp.entered);
    std::vector<uint8_t> bytes = counting_bytes(300);
    open_read_only(bytes);
    keys.press(key::enter);
    keys.type("41");
    keys.press({key::f1, key::enter});
    keys.type("A");
    keys.press({key::f1, key::insert});
    keys.type("4");
    keys.press({key::ctrl_u, key::ctrl_r});
    keys.paste("41");
    ASSERT_TRUE(run());
    EXPECT_EQ(keys.tones.size(), 10u);
    EXPECT_FALSE(session.view.typing);
    EXPECT_EQ(screen_text(35, 1, 24), "Pemrod v1.0a  Read-only ");
    EXPECT_EQ(session.view.cursor_offset, 0);
    EXPECT_EQ(screen_text(12, 5, 2), "00");
    EXPECT_EQ(attr_at(12, 5), colour::cursor);
    EXPECT_EQ(attr_at(63, 5), colour::cursor);
    EXPECT_EQ(session.view.no_changes, 1);

    // The script ends with the prompt open; the next run starts at the loop head.
    keys.press(key::escape);
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(24, 10, 5), "Quit?");
    keys.press(key::escape);
    keys.type("y");
    EXPECT_FALSE(run());
    EXPECT_EQ(file_bytes(), bytes);
    EXPECT_EQ(names_in(temp.path()), std::vector<std::string>{"VIEW.BIN"});
}

TEST_F(ReadOnly, StatusBoxSaysReadOnlyInsideItsFrame) {
    open_read_only(counting_bytes(300));
    keys.press({key::right, key::f4});
    ASSERT_TRUE(run());
    EXPECT_EQ(screen_text(44, 12, 21), "Percent      - 0.33  ");
    EXPECT_EQ(screen_text(44, 13, 25), "File changed - Read-only ");
    EXPECT_EQ(attr_at(44, 13), colour::window_dim);
    EXPECT_EQ(attr_at(59, 13), colour::window);
    EXPECT_EQ(char_at(69, 13), char_at(12, 13));
    EXPECT_EQ(screen_text(14, 12, 27), "Offset  - 000001   00000001");
}
