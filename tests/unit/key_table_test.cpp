// The key table: one command to a key on each screen, and the legend
// drawn from it.
#include "lifecycle/key_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(KeyTable, NoTwoRowsClaimOneKeyOnTheSameScreen) {
    for (int screen = 0; screen < key_screen_count; ++screen)
        for (uint32_t code = 0; code <= 0xFFFF; ++code) {
            std::string claimed;
            int count = 0;
            for (const KeyBinding& binding : key_table())
                if (binding.screen == KeyScreen(screen) && claims(binding, static_cast<uint16_t>(code))) {
                    claimed += std::string(" ") + binding.key_name;
                    ++count;
                }
            EXPECT_LE(count, 1) << key_screen_title(KeyScreen(screen)) << ": code " << std::hex << code
                                << " claimed by" << claimed;
        }
}

TEST(KeyTable, EveryRowSaysWhatItDoesWithinTheListsWidth) {
    for (const KeyBinding& binding : key_table()) {
        ASSERT_TRUE(binding.key_name && binding.what);
        EXPECT_LE(strlen(binding.key_name), 13u) << binding.key_name;
        std::string what = binding.what;
        EXPECT_FALSE(what.empty()) << binding.key_name;
        for (size_t start = 0, end; start != std::string::npos;
             start = end == std::string::npos ? end : end + 1) {
            end = what.find('\n', start);
            EXPECT_LE((end == std::string::npos ? what.size() : end) - start, 58u) << binding.key_name;
        }
    }
}

TEST(KeyTable, TheLegendKeepsItsEightKeysAt80Columns) {
    EXPECT_EQ(legend_keys_fitting(key_table(), 80), 8);
    EXPECT_EQ(legend_keys_fitting(key_table(), 78), 7);
}
