// Builds a whole session on a temporary file, as start-up leaves it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "session/session.h"
#include "support/memory_backend.h"

// A fresh directory under the system's temporary one, removed afterwards.
class TempDir {
   public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return dir; }
    std::string file(const std::string& name) const { return dir + "/" + name; }

   private:
    std::string dir;
};

void write_file(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> read_file(const std::string& path);
// All a spill file holds.
std::vector<uint8_t> spill_bytes(const SpillFile& spill);
// Bytes 0, 1, 2 ... wrapping at 256.
std::vector<uint8_t> counting_bytes(size_t size);

// The text of cells col..col+length-1 on row.
std::string screen_text(int col, int row, int length);
uint8_t attr_at(int col, int row);
uint8_t char_at(int col, int row);
// Every cell, character and attribute, the same.
bool same_cells(const Screen& a, const Screen& b);

class SessionTest : public ::testing::Test {
   protected:
    // Writes bytes to a file, opens it as the target and draws the first screen.
    void open(const std::vector<uint8_t>& bytes, const std::string& name = "TARGET.BIN");
    // The same for a sparse file of size bytes, a hole but for the texts.
    void open_sparse(int64_t size, std::initializer_list<std::pair<int64_t, const char*>> texts,
                     const std::string& name = "TARGET.BIN");
    void TearDown() override;
    void open_target_file(int64_t size, const std::string& name);
    // Runs the key loop over the keys pressed so far until they run out;
    // false when a command ended the program.
    bool run();
    std::vector<uint8_t> file_bytes() const { return read_file(target_path); }

    TempDir temp;
    MemoryBackend keys;
    Session session;
    std::string target_path;
};
