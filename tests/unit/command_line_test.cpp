// parse_command_line: options, operands and "--", and the texts printed for them.
#include "lifecycle/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs lists of words through the command line parser and checks what it returns, the fields it
// fills and the texts built from them. Each test goes through this helper, which puts the
// program's name in front as a real argument list has it. The parser writes into the CommandLine
// it is given, and the tests then hand that same object to size_limit or usage_error_text, so
// parsing has to come first. The words come by value, so the table rows stay unchanged, and no
// null pointer ends the array: the count is its one limit.
CommandLineResult parse(std::vector<const char*> words, CommandLine& line) {
    words.insert(words.begin(), "pemrod");
    return parse_command_line(static_cast<int>(words.size()), words.data(), line);
}

}  // namespace

// The rows fix which result wins. Help beats version in either order, as "-hV" and "-V -h" show,
// and an unknown option beats help, as "-y -z --help" shows; there the first unknown one, "-y", is
// kept. A lone "-" and an empty word are operands, and after the first "--" even a second "--" is
// one.
TEST(CommandLine, SortsOptionsFromOperands) {
    using R = CommandLineResult;
    // The operands are checked on failing rows too: "GAME.SAV -q" is an error, yet the file's name
    // has been collected. The unknown option stays empty when the fault is a misuse, such as
    // --undo with no file. For joined letters it is the letter with its own dash, so "-hx" gives
    // "-x".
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
        {{"-l", "GAME.SAV"}, R::run, {"GAME.SAV"}, ""},
        {{"GAME.SAV", "--large"}, R::run, {"GAME.SAV"}, ""},
        {{"--larg"}, R::usage_error, {}, "--larg"},
        {{"GAME.SAV", "-q"}, R::usage_error, {"GAME.SAV"}, "-q"},
        {{"--undo", "GAME.SAV"}, R::undo, {"GAME.SAV"}, ""},
        {{"GAME.SAV", "--undo", "pemrod.dat.1"}, R::undo, {"GAME.SAV", "pemrod.dat.1"}, ""},
        {{"--undo", "--", "-x", "-j"}, R::undo, {"-x", "-j"}, ""},
        {{"-l", "--undo", "A"}, R::undo, {"A"}, ""},
        {{"--undo"}, R::usage_error, {}, ""},
        {{"--undo", "A", "B", "C"}, R::usage_error, {"A", "B", "C"}, ""},
        {{"-r", "--undo", "A"}, R::usage_error, {"A"}, ""},
        {{"--undo", "A", "--help"}, R::help, {"A"}, ""},
    };
    for (const Case& c : cases) {
        // Each word is quoted for the failure message, so that an empty word still shows, as ''.
        std::string words;
        for (const char* word : c.words) words += std::string(" '") + word + "'";
        // A new object for each row, so no operand or flag is left over from the row before.
        CommandLine line;
        EXPECT_EQ(parse(c.words, line), c.result) << words;
        EXPECT_EQ(line.operands, c.operands) << words;
        EXPECT_EQ(line.unknown_option, c.unknown) << words;
    }
}

// The plain limit is 51200 bytes, 50 times 1024. The last row has "-l" after "--", where it is a
// file's name and leaves the limit alone.
TEST(CommandLine, LargeRaisesTheSizeLimitTo1TiB) {
    struct Case {
        std::vector<const char*> words;
        // The shift starts from int64_t{1} because an int is too narrow to shift by 40.
        int64_t limit;
    } cases[] = {
        {{"GAME.SAV"}, 51200},
        {{"-l", "GAME.SAV"}, int64_t{1} << 40},
        {{"--large", "GAME.SAV"}, int64_t{1} << 40},
        {{"--", "-l"}, 51200},
    };
    for (const Case& c : cases) {
        CommandLine line;
        parse(c.words, line);
        EXPECT_EQ(size_limit(line), c.limit) << c.words[0];
    }
}

// The flag does not depend on a file being named: "-r" alone still gives run with no operands.
TEST(CommandLine, ReadOnlyIsAFlagBeforeOrAfterTheFile) {
    struct Case {
        std::vector<const char*> words;
        bool read_only;
        std::vector<std::string> operands;
    } cases[] = {
        {{"GAME.SAV"}, false, {"GAME.SAV"}},
        {{"-r", "GAME.SAV"}, true, {"GAME.SAV"}},
        {{"GAME.SAV", "--read-only"}, true, {"GAME.SAV"}},
        {{"-r"}, true, {}},
        {{"--", "-r"}, false, {"-r"}},
    };
    for (const Case& c : cases) {
        CommandLine line;
        EXPECT_EQ(parse(c.words, line), CommandLineResult::run);
        EXPECT_EQ(line.read_only, c.read_only);
        EXPECT_EQ(line.operands, c.operands);
    }
    // In joined letters the flags before the deciding one still take effect: "-rV" asks for the
    // version and has set read_only by then.
    CommandLine line;
    EXPECT_EQ(parse({"-rV"}, line), CommandLineResult::version);
    EXPECT_TRUE(line.read_only);
}

// The word after --compare is taken as it stands, so "-x" there is a file's name and not an
// unknown option. The long name must match in full or be followed by "=", so "--compare-x" fails,
// and so does "=" on an option that takes no value, as in "--large=A". With --undo the pair is
// refused, though the name has been stored.
TEST(CommandLine, CompareTakesTheNextWordOrWhatFollowsTheEqualsSign) {
    struct Case {
        std::vector<const char*> words;
        CommandLineResult result;
        std::string compare;
        std::vector<std::string> operands;
    } cases[] = {
        {{"--compare", "OLD.BIN", "NEW.BIN"}, CommandLineResult::run, "OLD.BIN", {"NEW.BIN"}},
        {{"NEW.BIN", "--compare=OLD.BIN"}, CommandLineResult::run, "OLD.BIN", {"NEW.BIN"}},
        {{"-r", "--compare", "-x", "NEW.BIN"}, CommandLineResult::run, "-x", {"NEW.BIN"}},
        {{"--", "--compare", "A"}, CommandLineResult::run, "", {"--compare", "A"}},
        {{"NEW.BIN", "--compare"}, CommandLineResult::usage_error, "", {"NEW.BIN"}},
        {{"--compare", "A", "--undo", "B"}, CommandLineResult::usage_error, "A", {"B"}},
        {{"--compare-x", "A"}, CommandLineResult::usage_error, "", {"A"}},
        {{"--large=A"}, CommandLineResult::usage_error, "", {}},
    };
    for (const Case& c : cases) {
        std::string words;
        for (const char* word : c.words) words += std::string(" '") + word + "'";
        CommandLine line;
        EXPECT_EQ(parse(c.words, line), c.result) << words;
        EXPECT_EQ(line.compare, c.compare) << words;
        EXPECT_EQ(line.operands, c.operands) << words;
    }
    CommandLine missing;
    parse({"A", "--compare"}, missing);
    // Searching backwards from position 0 can match only at position 0, so rfind giving 0 means
    // that the text starts with these words. The tests below use the same form.
    EXPECT_EQ(usage_error_text(missing).rfind("pemrod: --compare takes the name of a file", 0), 0u);
}

// A row width of 0 means that none was set, and a refused value leaves it at 0. The refused rows
// stand on each side of the rule: 12 is in range but no multiple of 8, 264 is 33 times 8 but above
// 256, and 0 is a multiple below the least width.
TEST(CommandLine, ClassicAndRowBytesSetTheScreensShape) {
    struct Case {
        std::vector<const char*> words;
        CommandLineResult result;
        bool classic;
        int row_bytes;
        std::vector<std::string> operands;
    } cases[] = {
        {{"A"}, CommandLineResult::run, false, 0, {"A"}},
        {{"--classic", "A"}, CommandLineResult::run, true, 0, {"A"}},
        {{"A", "--row-bytes", "32"}, CommandLineResult::run, false, 32, {"A"}},
        {{"--row-bytes", "8", "--classic"}, CommandLineResult::run, true, 8, {}},
        {{"--row-bytes", "256", "A"}, CommandLineResult::run, false, 256, {"A"}},
        {{"--row-bytes", "12", "A"}, CommandLineResult::usage_error, false, 0, {"A"}},
        {{"--row-bytes", "0"}, CommandLineResult::usage_error, false, 0, {}},
        {{"--row-bytes", "264"}, CommandLineResult::usage_error, false, 0, {}},
        {{"--row-bytes", "A"}, CommandLineResult::usage_error, false, 0, {}},
        {{"--row-bytes"}, CommandLineResult::usage_error, false, 0, {}},
        {{"--", "--row-bytes", "8"}, CommandLineResult::run, false, 0, {"--row-bytes", "8"}},
    };
    for (const Case& c : cases) {
        CommandLine line;
        EXPECT_EQ(parse(c.words, line), c.result) << c.words[0];
        EXPECT_EQ(line.classic, c.classic);
        EXPECT_EQ(line.row_bytes, c.row_bytes);
        EXPECT_EQ(line.operands, c.operands);
    }
    // 20 lies between the multiples 16 and 24. The refused word has to be remembered by the
    // parser, since the message quotes it back while row_bytes does not hold it.
    CommandLine line;
    parse({"--row-bytes", "20"}, line);
    EXPECT_EQ(usage_error_text(line).rfind(
                  "pemrod: --row-bytes takes a multiple of 8 from 8 to 256, not '20'\n", 0),
              0u);
}

// The first text is compared whole, so a change to the usage lines has to be made here as well.
TEST(CommandLine, PrintsTheReasonAndTheUsageForAnUnknownOption) {
    CommandLine line;
    parse({"--frob"}, line);
    EXPECT_EQ(usage_error_text(line),
              "pemrod: unknown option '--frob'\n"
              "Usage: pemrod [-h] [-V] [-l] [-r] [--compare OTHER] [--] [FILE]\n"
              "  or:  pemrod --undo [--force] FILE [JOURNAL]\n");
    // The option carries a terminal control sequence that would set the window's title. The
    // message repeats the option, so the escape byte must be gone from it, or the terminal would
    // act on it instead of showing it.
    CommandLine escape;
    parse({"--\x1b]0;x\x07"}, escape);
    EXPECT_EQ(usage_error_text(escape).find('\x1b'), std::string::npos);
    // Each start runs on to "Usage: ", which shows that the reason is one line with the usage
    // straight after it.
    struct Case {
        std::vector<const char*> words;
        const char* start;
    } misuses[] = {
        {{"--undo"}, "pemrod: --undo takes FILE and at most one JOURNAL\nUsage: "},
        {{"-r", "--undo", "A"}, "pemrod: --undo writes FILE, so it cannot go with -r\nUsage: "},
        {{"--force", "A"}, "pemrod: --force goes only with --undo\nUsage: "},
    };
    for (const Case& c : misuses) {
        CommandLine line;
        parse(c.words, line);
        EXPECT_EQ(usage_error_text(line).rfind(c.start, 0), 0u) << usage_error_text(line);
    }
}

// The entries are searched for with their leading spaces and the character after the name, so that
// a longer option with the same beginning does not pass for the one meant. A new option or key
// needs a line in this list to be covered.
TEST(CommandLine, HelpListsEveryOptionAndVersionNamesTheProgram) {
    std::string help = help_text();
    EXPECT_EQ(help.rfind("Usage: pemrod [OPTION]... [FILE]\n", 0), 0u);
    for (const char* entry : {"  -h, --help ",
                              "  -V, --version ",
                              "  -l, --large ",
                              "  -r, --read-only ",
                              "      --undo [--force] FILE [JOURNAL]\n",
                              "      --compare OTHER\n",
                              "      --force ",
                              "      --classic ",
                              "      --row-bytes N ",
                              "  -- ",
                              "  Ins ",
                              "  Ctrl+U ",
                              "  Ctrl+R ",
                              "  a paste ",
                              "  Ctrl+Space ",
                              "  Ctrl+K ",
                              "  Ctrl+Y ",
                              "  Ctrl+F ",
                              "  F9 ",
                              "  Tab ",
                              "  Shift+Tab ",
                              "  Ctrl+E ",
                              "  L ",
                              "  B ",
                              "  W "})
        EXPECT_NE(help.find(entry), std::string::npos) << entry;
    // Walks the text from newline to newline and measures each line without its newline. At most
    // 79 characters keeps a line clear of the last column of an 80-column terminal.
    size_t line_start = 0;
    for (size_t end; (end = help.find('\n', line_start)) != std::string::npos; line_start = end + 1)
        EXPECT_LE(end - line_start, 79u) << help.substr(line_start, end - line_start);
    EXPECT_EQ(version_text(), "Pemrod 1.0a\n");
}
