// base_name: the header's short name for a path.
#include <gtest/gtest.h>

#include "lifecycle/select_file.h"

TEST(BaseName, KeepsTheLastComponentShortEnoughForTheHeader) {
    struct Case {
        const char* path;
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
    };
    for (const Case& c : cases) {
        std::string name = base_name(c.path);
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_LE(name.size(), 12u) << c.path;
    }
}
