// A playback of pemrod.dat written apart from the program's own, for tests
// whose journals are too long for the shell's: every whole record, newest
// first, puts its old byte back; records past the file's end are left out.
//
//   reference_playback FILE JOURNAL
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: reference_playback FILE JOURNAL\n");
        return 2;
    }
    std::ifstream file_in(argv[1], std::ios::binary), journal_in(argv[2], std::ios::binary);
    if (!file_in) return 2;
    std::vector<uint8_t> file{std::istreambuf_iterator<char>(file_in), {}};
    std::vector<uint8_t> journal{std::istreambuf_iterator<char>(journal_in), {}};
    for (size_t end = journal.size() / 5 * 5; end > 0; end -= 5) {
        const uint8_t* record = journal.data() + end - 5;
        uint64_t offset = record[0] | record[1] << 8 | record[2] << 16 | uint64_t{record[3]} << 24;
        if (offset < file.size()) file[offset] = record[4];
    }
    file_in.close();
    std::ofstream out(argv[1], std::ios::binary | std::ios::in);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return out ? 0 : 1;
}
