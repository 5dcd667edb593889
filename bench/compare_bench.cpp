// Times next_difference, the scan Ctrl+N runs, from offset 0 over FILE and
// OTHER (the best of five, and the median), and prints the offset found, ms
// and GB/s of FILE's bytes passed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "compare/find_difference.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: compare_bench FILE OTHER\n");
        return 2;
    }
    Document file, other;
    int error_number;
    if (open_other(argv[1], file, error_number) != OtherCheck::opened ||
        open_other(argv[2], other, error_number) != OtherCheck::opened) {
        fprintf(stderr, "compare_bench: cannot open the files\n");
        return 1;
    }
    std::vector<double> times;
    DifferenceFound found{};
    for (int run = 0; run < 5; ++run) {
        auto start = std::chrono::steady_clock::now();
        found = next_difference(file, other, 0);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    int64_t passed = found.offset >= 0 ? found.offset + 1 : file.size;
    printf("offset=%lld best_ms=%.1f median_ms=%.1f gb_per_s=%.2f\n", static_cast<long long>(found.offset),
           times[0], times[2], passed / times[0] / 1e6);
    return 0;
}
