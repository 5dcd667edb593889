// Times find_pattern over whole files that hold no match, of 51,200 bytes and
// of 16 MiB side by side, forward from the start and backward from the end,
// and prints ms per scan. Given a FILE and a TEXT, times instead an exact
// forward scan of FILE for TEXT (the best of five) and prints ms and GB/s.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "search/find_pattern.h"

namespace {

enum class Fill { zeros, random_bytes, capital_a };

struct Load {
    const char* name;
    Fill fill;
    std::vector<uint8_t> pattern;
    bool rough;
};

// The file open on stream, of size bytes, as a document to scan.
Document readable(int stream, int64_t size) {
    Document document;
    document.descriptor = stream;
    document.size = size;
    return document;
}

// The best of five scans of the whole file at path for text, as the page
// cache holds it.
int time_file(const char* path, const char* text) {
    int stream = open(path, O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (stream < 0 || fstat(stream, &status) != 0) {
        perror(path);
        return 1;
    }
    std::vector<uint8_t> pattern(text, text + strlen(text));
    double best = 0;
    int64_t found = no_match;
    for (int i = 0; i < 5; ++i) {
        auto start = std::chrono::steady_clock::now();
        found = find_pattern(pattern.data(), static_cast<int>(pattern.size()), false,
                             StartMode::start_forward, 0, readable(stream, status.st_size));
        std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        if (i == 0 || spent.count() < best) best = spent.count();
    }
    std::printf("scan of %lld bytes for \"%s\": %.1f ms, %.2f GB/s%s\n",
                static_cast<long long>(status.st_size), text, best, status.st_size / best / 1e6,
                found == no_match ? "" : " (found: not a full scan)");
    close(stream);
    return 0;
}

std::vector<uint8_t> bytes_of(Fill fill, int32_t size) {
    std::vector<uint8_t> bytes(size, fill == Fill::capital_a ? 'A' : 0);
    if (fill == Fill::random_bytes) {
        std::mt19937 random(14);
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
    }
    return bytes;
}

// A random file may hold the pattern by chance; the scan then stops early
// and the figure would flatter it.
bool holds(const std::vector<uint8_t>& bytes, const Load& load, int stream) {
    int32_t size = static_cast<int32_t>(bytes.size());
    return find_pattern(load.pattern.data(), static_cast<int>(load.pattern.size()), load.rough,
                        StartMode::start_forward, 0, readable(stream, size)) != no_match;
}

double ms_per_scan(int stream, int32_t size, const Load& load, StartMode mode, int repetitions) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repetitions; ++i)
        find_pattern(load.pattern.data(), static_cast<int>(load.pattern.size()), load.rough, mode, 0,
                     readable(stream, size));
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / repetitions;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) return time_file(argv[1], argv[2]);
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
        {"zeros, hex 41 42", Fill::zeros, {0x41, 0x42}, false},
        {"random bytes, rough \"pemrod!\"", Fill::random_bytes, {'p', 'e', 'm', 'r', 'o', 'd', '!'}, true},
        {"all 'A', rough 16 bytes (worst case)", Fill::capital_a, pattern16, true},
    };
    const int32_t sizes[] = {51200, 16 * 1024 * 1024};
    std::printf("ms per scan of a whole file without a match (the mean of many)\n");
    for (const Load& load : loads) {
        for (int32_t size : sizes) {
            std::vector<uint8_t> bytes = bytes_of(load.fill, size);
            if (ftruncate(stream, 0) != 0 || pwrite(stream, bytes.data(), bytes.size(), 0) != size) {
                perror("pwrite");
                return 1;
            }
            if (holds(bytes, load, stream)) {
                std::printf("%-38s %8d bytes: holds the pattern, skipped\n", load.name, size);
                continue;
            }
            int repetitions = size > 1000000 ? 20 : 2000;
            std::printf("%-38s %8d bytes: forward %8.3f ms  backward %8.3f ms\n", load.name, size,
                        ms_per_scan(stream, size, load, StartMode::start_forward, repetitions),
                        ms_per_scan(stream, size, load, StartMode::end_backward, repetitions));
        }
    }
    close(stream);
    return 0;
}
