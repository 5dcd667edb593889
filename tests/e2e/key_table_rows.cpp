// Prints what the key list should show of the key table, a line each: each
// screen's heading, then its keys' lines as "NAME<padding>WHAT", trailing
// blanks dropped. test_key_list.sh finds them on the real screen.
#include <cstdio>
#include <string>

#include "lifecycle/key_table.h"

int main() {
    for (int screen = 0; screen < key_screen_count; ++screen) {
        printf("%s\n", key_screen_title(KeyScreen(screen)));
        for (const KeyBinding& binding : key_table().of(KeyScreen(screen))) {
            std::string key = binding.key_name, what = binding.what;
            for (size_t start = 0;;) {
                size_t end = what.find('\n', start);
                std::string line = key;
                line.resize(14, ' ');
                printf("%s\n", (line + what.substr(start, end - start)).c_str());
                if (end == std::string::npos) break;
                key.clear();
                start = end + 1;
            }
        }
    }
    return 0;
}
