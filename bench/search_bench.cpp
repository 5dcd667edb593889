// Times find_pattern over a whole 51,200-byte file that holds no match,
// forward from the start and backward from the end, and prints ms per scan.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "search/find_pattern.h"

namespace {

constexpr int32_t file_size = 51200;
constexpr int repetitions = 2000;

struct Load {
    const char* name;
    uint8_t fill;  // every byte of the file
    std::vector<uint8_t> pattern;
    bool rough;
};

double ms_per_scan(int stream, const Load& load, int mode) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repetitions; ++i) {
        int32_t found = find_pattern(load.pattern.data(), static_cast<int>(load.pattern.size()), load.rough,
                                     mode, 0, file_size, stream);
        if (found != no_match) return -1;
    }
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / repetitions;
}

}  // namespace

int main() {
    std::string path = (std::filesystem::temp_directory_path() / "pemrod-bench-XXXXXX").string();
    int stream = mkstemp(path.data());
    if (stream < 0) {
        perror("mkstemp");
        return 1;
    }
    unlink(path.c_str());
    std::vector<uint8_t> pattern16(16, 'a');
    pattern16.back() = 'b';
    const Load loads[] = {
        {"first byte never there", 0x00, {0x41, 0x42}, false},
        {"first byte everywhere, 16 bytes, rough", 'A', pattern16, true},
    };
    std::printf("%d scans of a %d-byte file without a match\n", repetitions, file_size);
    for (const Load& load : loads) {
        std::vector<uint8_t> bytes(file_size, load.fill);
        if (pwrite(stream, bytes.data(), bytes.size(), 0) != file_size) {
            perror("pwrite");
            return 1;
        }
        std::printf("%-40s forward %.4f ms  backward %.4f ms\n", load.name,
                    ms_per_scan(stream, load, start_mode::start_forward),
                    ms_per_scan(stream, load, start_mode::end_backward));
    }
    close(stream);
    return 0;
}
