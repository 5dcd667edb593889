// One change measured after a journal of a chosen length, on a real file:
// its wall time, the bytes it read (rchar) and, under callgrind with
// --instr-atstart=no, its instructions alone; and the run's peak resident
// set against a fresh one's. Keys are scripted as in edit_driver, so that
// the same source builds against an earlier tree for a side-by-side run.
//
//   flat_bench FILE RECORDS ACTION
//
// RECORDS bytes from the start are filled first (in fills of at most
// 15 MiB, as the earlier limit allowed), which leaves a journal of RECORDS
// records; then ACTION, from offset 0: typed (Ins, two digits, ESC), enter
// (Enter, two digits, Enter), paste (64 KiB pasted as hexadecimal pairs),
// steps (one fill of RECORDS bytes, its undo, its redo and a copy of them),
// or fill (the whole file filled, nothing before). Prints
//   ACTION RECORDS microseconds bytes_read fresh_rss_kib peak_rss_kib journal_bytes
// FILE is changed; pemrod.dat is made in the current directory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>

#include "console/backend.h"
#include "console/keys.h"
#include "document/document.h"
#include "lifecycle/key_table.h"
#include "lifecycle/start_up.h"
#include "viewer/key_loop.h"

namespace {

constexpr uint32_t mark = 0x10000;  // measured from the first to the second

int64_t status_kib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return atoll(line.c_str() + strlen(field));
    return -1;
}

int64_t bytes_read() {
    std::ifstream io("/proc/self/io");
    std::string line;
    while (std::getline(io, line))
        if (line.rfind("rchar:", 0) == 0) return atoll(line.c_str() + 6);
    return -1;
}

struct Figures {
    std::chrono::steady_clock::time_point start;
    int64_t read_before = 0, microseconds = 0, read = 0, journal = 0;
    int marks = 0;
};

class BenchBackend : public Backend {
   public:
    std::deque<uint32_t> keys;
    Figures figures;
    const Journal* journal = nullptr;
    void present(const Screen&) override {}
    uint16_t next_key(int timeout_ms) override {
        if (timeout_ms == 0) return 0;
        while (!keys.empty() && keys.front() == mark) {
            keys.pop_front();
            take_mark();
        }
        if (keys.empty()) {
            fprintf(stderr, "flat_bench: the keys ran out\n");
            _exit(3);
        }
        uint16_t key = static_cast<uint16_t>(keys.front());
        keys.pop_front();
        return key;
    }
    int64_t now_ms() override { return 0; }
    void tone_on(int) override {}
    void tone_off() override {}
    void pause_ms(int) override {}

   private:
    void take_mark() {
        auto now = std::chrono::steady_clock::now();
        if (figures.marks++ == 0) {
            // What the work before wrote reaches the disk first, so that
            // its write-back does not fall on the change measured.
            sync();
            figures.read_before = bytes_read();
            figures.start = std::chrono::steady_clock::now();
            CALLGRIND_ZERO_STATS;
            CALLGRIND_START_INSTRUMENTATION;
            return;
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        figures.microseconds =
            std::chrono::duration_cast<std::chrono::microseconds>(now - figures.start).count();
        figures.read = bytes_read() - figures.read_before;
        struct stat journal;
        if (fstat(this->journal->stream, &journal) == 0) figures.journal = journal.st_size;
    }
};

void text(std::deque<uint32_t>& keys, const std::string& typed) {
    for (char c : typed) keys.push_back(key_for_char(static_cast<uint8_t>(c)));
}

void go_to(std::deque<uint32_t>& keys, int64_t offset) {
    char hex[24];
    snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(offset));
    keys.push_back(key::f8);
    text(keys, hex);
    keys.push_back(key::enter);
}

void fill(std::deque<uint32_t>& keys, int64_t first, int64_t last, const char* pattern) {
    go_to(keys, first);
    keys.push_back(key::ctrl_space);
    go_to(keys, last);
    keys.push_back(key::ctrl_f);
    text(keys, pattern);
    keys.push_back(key::enter);
}

void fill_pieces(std::deque<uint32_t>& keys, int64_t records) {
    constexpr int64_t piece = 15 * 1024 * 1024;
    for (int64_t first = 0; first < records; first += piece)
        fill(keys, first, std::min(records, first + piece) - 1, "ab");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: flat_bench FILE RECORDS ACTION\n");
        return 2;
    }
    int64_t records = atoll(argv[2]);
    std::string action = argv[3];
    BenchBackend backend;
    console_attach(&backend);
    Session session;
    session.document.descriptor = open(argv[1], O_RDWR | O_CLOEXEC);
    struct stat status;
    if (session.document.descriptor < 0 || fstat(session.document.descriptor, &status) != 0) {
        perror(argv[1]);
        return 2;
    }
    session.document.size = static_cast<int64_t>(status.st_size);
    session.document.journal.kind = journal_kind_for(session.document.size);
    session.document.accepted_path = argv[1];
    session.document.display_name = "BENCH";
    if (create_journal(session.document) != JournalResult::ok) {
        fprintf(stderr, "flat_bench: cannot create pemrod.dat\n");
        return 2;
    }
    int64_t fresh_rss = status_kib("VmRSS:");
    std::deque<uint32_t>& keys = backend.keys;
    if (action != "steps" && action != "fill") fill_pieces(keys, records);
    if (records > 0 || action == "fill") go_to(keys, 0);
    keys.push_back(mark);
    if (action == "typed") {
        keys.push_back(key::insert);
        text(keys, "41");
        keys.push_back(key::escape);
    } else if (action == "enter") {
        keys.push_back(key::enter);
        text(keys, "41");
        keys.push_back(key::enter);
    } else if (action == "paste") {
        keys.push_back(key::paste_start);
        for (int i = 0; i < 64 * 1024; ++i) text(keys, "5a");
        keys.push_back(key::paste_end);
    } else if (action == "steps") {
        fill(keys, 0, records - 1, "ab");
        keys.push_back(key::ctrl_u);
        keys.push_back(key::ctrl_r);
        go_to(keys, 0);
        keys.push_back(key::ctrl_space);
        go_to(keys, records - 1);
        keys.push_back(key::ctrl_k);
    } else if (action == "fill") {
        keys.push_back(key::ctrl_space);
        keys.push_back(key::end);
        keys.push_back(key::ctrl_f);
        text(keys, "ab");
        keys.push_back(key::enter);
    } else {
        fprintf(stderr, "flat_bench: unknown action %s\n", argv[3]);
        return 2;
    }
    keys.push_back(mark);
    keys.push_back(key::escape);
    text(keys, "yy");
    backend.journal = &session.document.journal;
    show_first_screen(session);
    run_key_loop(session, key_table());
    printf("%s %lld %lld %lld %lld %lld %lld\n", action.c_str(), static_cast<long long>(records),
           static_cast<long long>(backend.figures.microseconds), static_cast<long long>(backend.figures.read),
           static_cast<long long>(fresh_rss), static_cast<long long>(status_kib("VmHWM:")),
           static_cast<long long>(backend.figures.journal));
    return 0;
}
