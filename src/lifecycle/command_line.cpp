// parse_command_line: the options and the file name, and what is printed for them.
#include "lifecycle/command_line.h"

#include <cstring>

#include "files/printable_name.h"
#include "lifecycle/key_table.h"

namespace {

struct Option {
    char short_name;  // 0: the option is only ever written long
    const char* long_name;
    bool CommandLine::*flag;
    const char* operands;  // what the option works on, for the help; "" for none
    const char* meaning;
    // An option that takes the next word (or what follows "=") keeps it here.
    std::string CommandLine::*value = nullptr;
};

// One row per option: the parser, the help and the usage line all read it.
constexpr Option options[] = {
    {'h', "help", &CommandLine::help, "", "show this help and exit"},
    {'V', "version", &CommandLine::version, "", "show the name and version and exit"},
    {'l', "large", &CommandLine::large, "", "accept a FILE of up to 1 TiB (1,099,511,627,776 bytes)"},
    {'r', "read-only", &CommandLine::read_only, "", "only view FILE: nothing is written, no pemrod.dat"},
    {0, "compare", nullptr, "OTHER",
     "mark the bytes of FILE that differ from OTHER's at the same\n"
     "                    offset or lie past OTHER's end; OTHER is only read",
     &CommandLine::compare},
    {0, "classic", &CommandLine::classic, "", "keep the 80x25 screen, in the top-left corner, at any size"},
    {0, "row-bytes", &CommandLine::row_bytes_given, "N",
     "show N bytes a row (8, 16, 24 ... 256), or as many as fit\n"
     "                    while the terminal is too narrow for N"},
    {0, "undo", &CommandLine::undo, "[--force] FILE [JOURNAL]",
     "put back the old bytes of FILE kept in JOURNAL (default\n"
     "                    pemrod.dat), newest record first, with no screen, and exit"},
    {0, "force", &CommandLine::force, "",
     "with --undo: put JOURNAL back into FILE although it was\n"
     "                    made for another file"},
};

// The column where the help's meanings start.
constexpr size_t meaning_col = 20;

const Option* find_short(char name) {
    for (const Option& option : options)
        if (option.short_name != 0 && option.short_name == name) return &option;
    return nullptr;
}

// name may end in "=value" for an option that takes one.
const Option* find_long(const char* name) {
    size_t length = strcspn(name, "=");
    for (const Option& option : options)
        if (strlen(option.long_name) == length && std::strncmp(option.long_name, name, length) == 0 &&
            (name[length] == '\0' || option.value))
            return &option;
    return nullptr;
}

void note_unknown(CommandLine& line, const std::string& word) {
    if (line.unknown_option.empty()) line.unknown_option = word;
}

// The value of an option that takes one: after "=", or the next word,
// which is then used up.
void read_value(const Option& option, const char* word, int argc, const char* const* argv, int& i,
                CommandLine& line) {
    const char* equals = strchr(word, '=');
    if (equals)
        line.*option.value = equals + 1;
    else if (i + 1 < argc)
        line.*option.value = argv[++i];
    else
        line.compare_missing = true;
}

// One word that starts with "-": a long option, or one or more short flags.
void read_option(int argc, const char* const* argv, int& i, CommandLine& line) {
    const char* word = argv[i];
    if (word[1] == '-') {
        const Option* option = find_long(word + 2);
        if (!option)
            note_unknown(line, word);
        else if (option->value)
            read_value(*option, word, argc, argv, i, line);
        else
            line.*option->flag = true;
        return;
    }
    for (const char* name = word + 1; *name; ++name) {
        const Option* option = find_short(*name);
        if (option)
            line.*option->flag = true;
        else
            note_unknown(line, std::string("-") + *name);
    }
}

// The operand of --row-bytes: a multiple of 8 from 8 to 256.
void read_row_bytes(const char* word, CommandLine& line) {
    int value = 0;
    const char* digit = word;
    for (; *digit >= '0' && *digit <= '9' && value <= 256; ++digit) value = 10 * value + (*digit - '0');
    if (*digit != '\0' || digit == word || *word == '\0' || value < 8 || value > 256 || value % 8 != 0)
        line.bad_row_bytes = word;
    else
        line.row_bytes = value;
}

// The keys of screen that the help names, from the key table: a long
// meaning goes on under the one before, as an option's does.
std::string key_lines(KeyScreen screen) {
    std::string text;
    for (const KeyBinding& binding : key_table().of(screen)) {
        if (!binding.in_help) continue;
        std::string line = std::string("  ") + binding.key_name;
        line.resize(meaning_col, ' ');
        for (const char* what = binding.what; *what; ++what)
            line += *what == '\n' ? "\n" + std::string(meaning_col, ' ') : std::string(1, *what);
        text += line + "\n";
    }
    return text;
}

}  // namespace

CommandLineResult parse_command_line(int argc, const char* const* argv, CommandLine& line) {
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (!options_ended && std::strcmp(word, "--") == 0)
            options_ended = true;
        else if (!options_ended && std::strcmp(word, "--row-bytes") == 0) {
            line.row_bytes_given = true;
            read_row_bytes(i + 1 < argc ? argv[++i] : "(none)", line);
        } else if (!options_ended && word[0] == '-' && word[1] != '\0')
            read_option(argc, argv, i, line);
        else
            line.operands.push_back(word);
    }
    if (!line.unknown_option.empty() || line.compare_missing || !line.bad_row_bytes.empty())
        return CommandLineResult::usage_error;
    if (line.help) return CommandLineResult::help;
    if (line.version) return CommandLineResult::version;
    if (line.undo)
        return !line.read_only && line.compare.empty() &&
                       (line.operands.size() == 1 || line.operands.size() == 2)
                   ? CommandLineResult::undo
                   : CommandLineResult::usage_error;
    if (line.force) return CommandLineResult::usage_error;
    return CommandLineResult::run;
}

int64_t size_limit(const CommandLine& line) {
    return line.large ? large_size_limit : default_size_limit;
}

std::string help_text() {
    std::string text =
        "Usage: pemrod [OPTION]... [FILE]\n"
        "  or:  pemrod --undo [--force] FILE [JOURNAL]\n"
        "View and change the bytes of FILE, of 1 to 51,200 bytes, in place, full-screen\n"
        "in the terminal. Without FILE, or with more than one, pemrod asks for the name.\n"
        "\n";
    for (const Option& option : options) {
        std::string names = option.short_name ? std::string("  -") + option.short_name + ", " : "      ";
        names += std::string("--") + option.long_name;
        if (*option.operands) names += std::string(" ") + option.operands;
        // A long entry has its meaning on the line below.
        names += names.size() < meaning_col ? std::string(meaning_col - names.size(), ' ')
                                            : "\n" + std::string(meaning_col, ' ');
        text += names + option.meaning + "\n";
    }
    text +=
        "  --                end of the options: a FILE beginning with - follows\n"
        "\n"
        "On the main screen, besides the keys its legend names (F1 to F7 and ESC):\n";
    text += key_lines(KeyScreen::main);
    text += "\nIn the values window (F9), besides the movement keys, Enter and ESC:\n";
    text += key_lines(KeyScreen::values);
    text += "\nIn the Search Settings window (F2), besides F1 to F9:\n";
    text += key_lines(KeyScreen::settings);
    text +=
        "\n"
        "Every change goes into the file at once; the old bytes are kept in pemrod.dat\n"
        "in the current directory until you leave. On the main screen Ctrl+Z suspends\n"
        "pemrod (fg brings it back). See pemrod(1) and MANUAL.DOC.\n";
    return text;
}

std::string version_text() {
    return "Pemrod " PEMROD_VERSION "\n";
}

std::string usage_error_text(const CommandLine& line) {
    std::string text =
        !line.unknown_option.empty()  ? "pemrod: unknown option '" + printable_name(line.unknown_option) + "'"
        : !line.bad_row_bytes.empty() ? "pemrod: --row-bytes takes a multiple of 8 from 8 to 256, not '" +
                                            printable_name(line.bad_row_bytes) + "'"
        : line.compare_missing               ? "pemrod: --compare takes the name of a file: --compare OTHER"
        : !line.compare.empty() && line.undo ? "pemrod: --undo has no screen to compare on"
        : !line.undo                         ? "pemrod: --force goes only with --undo"
        : line.read_only                     ? "pemrod: --undo writes FILE, so it cannot go with -r"
                                             : "pemrod: --undo takes FILE and at most one JOURNAL";
    // The usage as the help begins, a line to each form: on one line it
    // wrapped on a terminal of 80 columns.
    text += "\nUsage: pemrod";
    for (const Option& option : options)
        if (option.short_name) text += std::string(" [-") + option.short_name + "]";
    text += " [--compare OTHER] [--] [FILE]";
    for (const Option& option : options)
        if (*option.operands && !option.value && option.flag != &CommandLine::row_bytes_given)
            text += std::string("\n  or:  pemrod --") + option.long_name + " " + option.operands;
    return text + "\n";
}
