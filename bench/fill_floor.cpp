// The floor for a long fill: the same old bytes read, the same records and
// bytes written and the same syncs as Pemrod's, with nothing else, in
// parts of 4 MiB of bytes, each part's records synced before its bytes.
//
//   fill_floor FILE JOURNAL
//
// Fills FILE with 0xAB and writes JOURNAL's 5-byte records; prints the
// microseconds it took.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

bool write_all(int fd, const uint8_t* bytes, size_t length, off_t at) {
    while (length > 0) {
        ssize_t put = pwrite(fd, bytes, length, at);
        if (put <= 0) return false;
        bytes += put;
        length -= static_cast<size_t>(put);
        at += put;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: fill_floor FILE JOURNAL\n");
        return 2;
    }
    int target = open(argv[1], O_RDWR | O_CLOEXEC);
    int journal = open(argv[2], O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat status;
    if (target < 0 || journal < 0 || directory < 0 || fstat(target, &status) != 0) return 2;
    constexpr size_t part = 4 * 1024 * 1024;
    std::vector<uint8_t> old_bytes(part), records(part * 5), fill(part, 0xAB);
    auto start = std::chrono::steady_clock::now();
    for (off_t done = 0; done < status.st_size;) {
        size_t length = static_cast<size_t>(std::min<off_t>(part, status.st_size - done));
        if (pread(target, old_bytes.data(), length, done) != static_cast<ssize_t>(length)) return 1;
        for (size_t i = 0; i < length; ++i) {
            uint64_t offset = static_cast<uint64_t>(done) + i;
            for (int b = 0; b < 4; ++b) records[5 * i + b] = static_cast<uint8_t>(offset >> (8 * b));
            records[5 * i + 4] = old_bytes[i];
        }
        if (!write_all(journal, records.data(), 5 * length, done * 5)) return 1;
        if (done == 0 ? fsync(journal) != 0 || fsync(directory) != 0 : fdatasync(journal) != 0) return 1;
        if (!write_all(target, fill.data(), length, done)) return 1;
        done += static_cast<off_t>(length);
    }
    if (fdatasync(target) != 0) return 1;
    auto took = std::chrono::steady_clock::now() - start;
    printf("%lld\n",
           static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    return 0;
}
