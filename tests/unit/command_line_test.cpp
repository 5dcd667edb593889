// parse_command_line: options, operands and "--", and the texts printed for them.
#include "lifecycle/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CommandLineResult parse(std::vector<const char*> words, CommandLine& line) {
    words.insert(words.begin(), "pemrod");
    return parse_command_line(static_cast<int>(words.size()), words.data(), line);
}

}  // namespace

TEST(CommandLine, SortsOptionsFromOperands) {
    using R = CommandLineResult;
    struct Case {
        std::vector<const char*> words;
        R result;
        std::vector<std::string> operands;
        const char* unknown;
    } cases[] = {
        {{}, R::run, {}, ""},
        {{"GAME.SAV"}, R::run, {"GAME.SAV"}, ""},
        {{"A.BIN", "B.BIN"}, R::run, {"A.BIN", "B.BIN"}, ""},
        {{""}, R::run, {""}, ""},
        {{"-"}, R::run, {"-"}, ""},
        {{"-h"}, R::help, {}, ""},
        {{"--help"}, R::help, {}, ""},
        {{"-V"}, R::version, {}, ""},
        {{"--version"}, R::version, {}, ""},
        {{"GAME.SAV", "--version"}, R::version, {"GAME.SAV"}, ""},
        {{"-hV"}, R::help, {}, ""},
        {{"-V", "-h"}, R::help, {}, ""},
        {{"--", "-x"}, R::run, {"-x"}, ""},
        {{"--", "--help", "--"}, R::run, {"--help", "--"}, ""},
        {{"-x"}, R::usage_error, {}, "-x"},
        {{"-hx"}, R::usage_error, {}, "-x"},
        {{"--hel"}, R::usage_error, {}, "--hel"},
        {{"--help=yes"}, R::usage_error, {}, "--help=yes"},
        {{"---"}, R::usage_error, {}, "---"},
        {{"-y", "-z", "--help"}, R::usage_error, {}, "-y"},
        {{"GAME.SAV", "-r"}, R::usage_error, {"GAME.SAV"}, "-r"},
        {{"--undo", "GAME.SAV"}, R::undo, {"GAME.SAV"}, ""},
        {{"GAME.SAV", "--undo", "pemrod.dat.1"}, R::undo, {"GAME.SAV", "pemrod.dat.1"}, ""},
        {{"--undo", "--", "-x", "-j"}, R::undo, {"-x", "-j"}, ""},
        {{"--undo"}, R::usage_error, {}, ""},
        {{"--undo", "A", "B", "C"}, R::usage_error, {"A", "B", "C"}, ""},
        {{"--undo", "A", "--help"}, R::help, {"A"}, ""},
    };
    for (const Case& c : cases) {
        std::string words;
        for (const char* word : c.words) words += std::string(" '") + word + "'";
        CommandLine line;
        EXPECT_EQ(parse(c.words, line), c.result) << words;
        EXPECT_EQ(line.operands, c.operands) << words;
        EXPECT_EQ(line.unknown_option, c.unknown) << words;
    }
}

TEST(CommandLine, PrintsOneLineForAnUnknownOption) {
    CommandLine line;
    parse({"--frob"}, line);
    EXPECT_EQ(usage_error_text(line),
              "pemrod: unknown option '--frob'; usage: pemrod [-h] [-V] [--] [FILE], "
              "or pemrod --undo FILE [JOURNAL]\n");
    CommandLine escape;
    parse({"--\x1b]0;x\x07"}, escape);
    EXPECT_EQ(usage_error_text(escape).find('\x1b'), std::string::npos);
    CommandLine undo;
    parse({"--undo"}, undo);
    EXPECT_EQ(usage_error_text(undo).rfind("pemrod: --undo takes FILE and at most one JOURNAL; usage: ", 0),
              0u);
}

TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheProgram) {
    std::string help = help_text();
    EXPECT_EQ(help.rfind("Usage: pemrod [OPTION]... [FILE]\n", 0), 0u);
    for (const char* entry : {"  -h, --help ", "  -V, --version ", "      --undo FILE [JOURNAL]\n", "  -- "})
        EXPECT_NE(help.find(entry), std::string::npos) << entry;
    EXPECT_EQ(version_text(), "Pemrod 1.0a\n");
}
