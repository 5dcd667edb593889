// printable_name and command_word: names written to stderr and stdout, where
// the terminal would obey a control byte.
#include "files/printable_name.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// The names are shown for the terminal the locale describes.
class InLocale {
   public:
    explicit InLocale(const char* name) : previous(setlocale(LC_CTYPE, nullptr)) {
        taken = setlocale(LC_CTYPE, name) != nullptr;
    }
    ~InLocale() { setlocale(LC_CTYPE, previous.c_str()); }
    bool taken;

   private:
    std::string previous;
};

}  // namespace

TEST(PrintableName, EscapesEveryControlByteAndKeepsText) {
    InLocale utf8("C.UTF-8");
    if (!utf8.taken) GTEST_SKIP() << "no C.UTF-8 locale";
    struct Case {
        std::string name;
        const char* shown;
    } cases[] = {
        {"GAME.SAV", "GAME.SAV"},
        {"\x1b]0;PWNED\x07", "\\x1b]0;PWNED\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\nnew", "tab\\x09here\\x0anew"},
        {"del\x7f", "del\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},        // UTF-8 is kept
        {"\xe2\x82\xac 5", "\xe2\x82\xac 5"},  // three bytes
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},  // C1 CSI written in UTF-8
        {"\x9b"
         "2J",
         "\\x9b2J"},                                   // C1 CSI as one byte
        {"\xc3", "\\xc3"},                             // a sequence cut short
        {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xf5\x80\x80", "\\xf5\\x80\\x80"},           // bytes that start no character
        {"\xff\x80\x80", "\\xff\\x80\\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(printable_name(c.name), c.shown) << c.shown;
}

TEST(PrintableName, OutsideUtf8EscapesTheBytesAn8BitTerminalTakesAsControls) {
    InLocale plain("C");
    struct Case {
        std::string name;
        const char* shown;
    } cases[] = {
        {"GAME\x1b.SAV", "GAME\\x1b.SAV"},
        {"caf\xe9", "caf\xe9"},          // Latin-1 is kept
        {"caf\xc3\xa9", "caf\xc3\xa9"},  // so is UTF-8 without C1 bytes
        {"\xc3\x9b"
         "2J",
         "\xc3\\x9b2J"},                    // the CSI inside U+00DB
        {"\xe2\x82\xac", "\xe2\\x82\xac"},  // and the 0x82 inside the euro sign
        {"\x85\x9f\xa0", "\\x85\\x9f\xa0"},
    };
    for (const Case& c : cases) EXPECT_EQ(printable_name(c.name), c.shown) << c.shown;
}

TEST(PrintableName, CommandWordCanBeTypedAsItStands) {
    struct Case {
        std::string name;
        const char* word;
    } cases[] = {
        {"GAME.SAV", "GAME.SAV"},
        {"../saves/slot_1.sav", "../saves/slot_1.sav"},
        {"-x", "./-x"},
        {"my file", "'my file'"},
        {"it's", "'it'\\''s'"},
        {"a\\b", "$'a\\\\b'"},
        {"\x1b]0;it's\x07", "$'\\x1b]0;it\\'s\\x07'"},
        {"a\\b\x01", "$'a\\\\b\\x01'"},
    };
    for (const Case& c : cases) EXPECT_EQ(command_word(c.name), c.word) << c.word;
}
