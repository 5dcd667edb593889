// base_name: the header's short name for a path.
#include <gtest/gtest.h>

#include "lifecycle/select_file.h"

// Runs a table of paths through base_name and checks each result twice, for its exact text and for
// its length. The rows cover DOS and Unix separators, quotes, names too long to fit, and UTF-8
// turned into CP437.
TEST(BaseName, KeepsTheLastComponentShortEnoughForTheHeader) {
    struct Case {
        const char* path;
        // In CP437, one byte a character: the two UTF-8 bytes C3 A9 become 82.
        const char* name;
    } cases[] = {
        {"C:\\DATA\\GAME.SAV", "GAME.SAV"},
        {"A:X.BIN", "X.BIN"},
        {"X.BIN", "X.BIN"},
        {"/home/u/x.bin", "x.bin"},
        {"../saves\\slot:1.sav", "1.sav"},
        {"C:\\DATA\\", ""},
        {"\"C:\\GA\"ME.SAV\"", "GAME.SAV"},
        {"TWELVE__.BIN", "TWELVE__.BIN"},
        {"firmware_dump.bin", "firmwar~.bin"},
        {"/rom/VERYLONGNAME.B", "VERYLONGN~.B"},
        {"archive.tar.gz", "archive.~.gz"},
        {"saved_game.backup", "saved_~.back"},
        {"no_extension_at_all", "no_extensio~"},
        {".hidden_config_file", ".hidden_con~"},
        {"\"quoted_long_name\".dat", "quoted_~.dat"},
        // UTF-8: a character is one cell, its CP437 glyph or '?'.
        {"/data/caf\xc3\xa9_n.bin", "caf\x82_n.bin"},
        {"cr\xc3\xa8me_br\xc3\xbbl\xc3\xa9\x65_recette.bin", "cr\x8ame_b~.bin"},
        {"\xe2\x82\xac_\xf0\x9f\x98\x80.txt", "?_?.txt"},
        {"latin1_\xe9.bin", "latin1_?.bin"},
        {"\xe2\x95\x94"
         "box\xe2\x95\x97",
         "\xc9"
         "box\xbb"},
        {"tab\tit\x7f.bin", "tab?it?.bin"},
        {"note\xe2\x97\x99\xe2\x99\xaa", "note??"},  // the glyphs of 0x0A and 0x0D move the cursor
    };
    for (const Case& c : cases) {
        std::string name = base_name(c.path);
        EXPECT_EQ(name, c.name) << c.path;
        // Bytes equal cells here, so 12 is the width: firmware_dump.bin, 17 long, keeps 7
        // characters, the tilde and .bin, 7 + 1 + 4 = 12.
        EXPECT_LE(name.size(), 12u) << c.path;
    }
}
