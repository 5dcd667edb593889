// The command line: pemrod [OPTION]... [FILE], or pemrod --undo FILE
// [JOURNAL], read before the terminal is taken.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the options asked for; the operands are everything else, in order.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool large = false;  // accept targets past 51,200 bytes, up to 1 TiB
    bool read_only = false;
    bool undo = false;             // the operands are then FILE and perhaps JOURNAL
    bool force = false;            // --undo: play a journal made for another file all the same
    std::string compare;           // --compare: the file to compare FILE with; empty for none
    bool compare_missing = false;  // --compare came last, with no file after it
    bool classic = false;          // the 80x25 screen at any terminal size
    bool row_bytes_given = false;
    int row_bytes = 0;          // bytes a row asked for: a multiple of 8, 8 to 256
    std::string bad_row_bytes;  // the --row-bytes operand refused, as written
    std::vector<std::string> operands;
    std::string unknown_option;  // the first one met, as written
};

constexpr int64_t default_size_limit = 51200;
constexpr int64_t large_size_limit = int64_t{1} << 40;  // 1 TiB
// The largest target the run accepts.
int64_t size_limit(const CommandLine& line);

// What the program does next: start the editor, print and leave, or refuse.
// undo: play a kept journal back onto a file, with no screen.
enum class CommandLineResult { run, help, version, undo, usage_error };

// Reads argv[1..argc-1]. Options may stand anywhere until "--", after which
// every word is an operand; "-" alone is an operand too. Short flags may be
// run together ("-hV").
CommandLineResult parse_command_line(int argc, const char* const* argv, CommandLine& line);

// The texts the program prints for each result, each ending in a newline.
std::string help_text();
std::string version_text();
std::string usage_error_text(const CommandLine& line);
