// The test fixture's helpers: scratch files, a session as start-up leaves it, screen reads.
#include "support/fixture.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "lifecycle/key_table.h"
#include "lifecycle/start_up.h"
#include "viewer/key_loop.h"

// Supplies scratch files, byte helpers, screen reads and the steps that put a session on a real
// file. Both ways of opening write the target into the temporary directory first, then store its
// descriptor, size and names in session.document, and draw the first screen last, once the
// document is filled in. Keys have to be scripted before run() is called, which plays them until
// they run out. TearDown closes whatever descriptors the session still holds.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pemrod-test-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so pattern holds the real name only after
    // the call; on failure dir stays empty.
    dir = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempDir::~TempDir() {
    std::error_code ignored;
    // A directory whose owner permissions a test took away could not be listed or emptied, so they
    // come back before remove_all.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(dir, ignored);
}

void write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> spill_bytes(const SpillFile& spill) {
    std::vector<uint8_t> bytes(static_cast<size_t>(spill.size));
    // A failed read returns an empty vector, the same as a spill of size 0.
    if (!bytes.empty() && !spill_read(spill, 0, bytes.data(), static_cast<int32_t>(bytes.size())))
        bytes.clear();
    return bytes;
}

std::vector<uint8_t> counting_bytes(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i);
    return bytes;
}

std::string screen_text(int col, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(console_screen().at(col + i, row).character);
    return text;
}

uint8_t attr_at(int col, int row) {
    return console_screen().at(col, row).attribute;
}
uint8_t char_at(int col, int row) {
    return console_screen().at(col, row).character;
}

bool same_cells(const Screen& a, const Screen& b) {
    return a.cells == b.cells;
}

void SessionTest::open(const std::vector<uint8_t>& bytes, const std::string& name) {
    target_path = temp.file(name);
    write_file(target_path, bytes);
    open_target_file(static_cast<int64_t>(bytes.size()), name);
}

void SessionTest::open_sparse(int64_t size, std::initializer_list<std::pair<int64_t, const char*>> texts,
                              const std::string& name) {
    target_path = temp.file(name);
    write_file(target_path, {});
    // truncate grows the empty file without writing data, so everything but the texts reads back
    // as zeros.
    ASSERT_EQ(truncate(target_path.c_str(), size), 0);
    int fd = ::open(target_path.c_str(), O_RDWR | O_CLOEXEC);
    for (auto [offset, text] : texts)
        ASSERT_EQ(pwrite(fd, text, strlen(text), offset), static_cast<ssize_t>(strlen(text)));
    close(fd);
    open_target_file(size, name);
}

void SessionTest::open_target_file(int64_t size, const std::string& name) {
    // The :: is needed: inside the class, plain open means the fixture's own method.
    session.document.descriptor = ::open(target_path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(session.document.descriptor, 0);
    session.document.size = size;
    session.document.accepted_path = target_path;
    session.document.display_name = name;
    show_first_screen(session);
}

void SessionTest::TearDown() {
    if (session.document.descriptor >= 0) close(session.document.descriptor);
    if (session.document.journal.stream >= 0) close(session.document.journal.stream);
    // -1 is what the checks above take as closed, so a repeated call closes nothing twice.
    session.document.descriptor = session.document.journal.stream = -1;
}

bool SessionTest::run() {
    // MemoryBackend::next_key throws ScriptEnded out of the loop, which leaves the session as it
    // stood at that wait.
    try {
        run_key_loop(session, key_table());
        return false;
    } catch (const ScriptEnded&) {
        return true;
    }
}
