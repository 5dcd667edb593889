// Runs one editing session on a file without a terminal, pressing scripted
// keys, so that tests can fail or kill a real process at a chosen system call.
//
//   edit_driver TARGET KEY...
//
// pemrod.dat is made in the current directory. A KEY is a name (Enter Esc
// F1..F7 Up Down Left Right Home End PgUp PgDn BSpace Tab Ins CtrlU CtrlR
// CtrlSpace CtrlK CtrlY CtrlF CtrlW CtrlT CtrlBackslash CtrlBracket),
// =TEXT, one key per character, +TEXT, TEXT pasted, or EscAfter=MS, an ESC
// that comes while the session is busy, once MS ms have passed on a clock
// that goes on 1 ms at each look while the ESC waits (a long run looks once
// a block of 32 KiB). Every other key is pressed while the session waits
// for it, except that the keys between { and } come in one write, already
// waiting once the first is read; Pause is a wait that no key ends. When
// the keys run out the screen is printed and the status is 3; when the
// session quits it is printed and the status is 0.
// With EDIT_DRIVER_PEAK naming a file, the peak resident set (VmHWM, in
// KiB) is written there at either end.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "console/backend.h"
#include "console/keys.h"
#include "journal/journal.h"
#include "lifecycle/key_table.h"
#include "lifecycle/start_up.h"
#include "screen/busy_sign.h"
#include "viewer/key_loop.h"

namespace {

void note_peak() {
    const char* name = getenv("EDIT_DRIVER_PEAK");
    if (!name) return;
    FILE* status = fopen("/proc/self/status", "r");
    FILE* out = fopen(name, "w");
    char line[256];
    while (status && out && fgets(line, sizeof line, status))
        if (strncmp(line, "VmHWM:", 6) == 0) fprintf(out, "%ld\n", atol(line + 6));
    if (status) fclose(status);
    if (out) fclose(out);
}

void print_screen(const Screen& screen) {
    for (int row = 1; row <= screen.rows; ++row) {
        std::string line;
        const Cell* cells = screen.row_cells(row);
        for (int col = 0; col < screen.columns; ++col) {
            uint8_t character = cells[col].character;
            line += character >= 0x20 && character < 0x7F ? static_cast<char>(character) : '.';
        }
        printf("%s\n", line.c_str());
    }
    fflush(stdout);
}

// Stands before a key that comes while the session is busy; its due time follows.
constexpr uint32_t busy_mark = 0x10000;
// Stands before a key that came in the same write as the one before.
constexpr uint32_t with_last_mark = 0x20000;
// A wait that no key ends.
constexpr uint32_t pause_mark = 0x30000;

class ScriptBackend : public Backend {
   public:
    std::deque<uint32_t> keys;
    void present(const Screen&) override {}
    uint16_t next_key(int timeout_ms) override {
        // Only a wait with a timeout ends at a pause.
        while (!keys.empty() && keys.front() == pause_mark) {
            if (timeout_ms == 0) return 0;
            keys.pop_front();
            if (timeout_ms > 0) return 0;
        }
        if (!keys.empty() && keys.front() == with_last_mark) {
            keys.pop_front();
        } else if (!keys.empty() && keys.front() == busy_mark) {
            // A wait instead of a look: the work was over before the key was due.
            if (timeout_ms == 0 && clock < static_cast<int64_t>(keys[1])) return 0;
            keys.pop_front();
            keys.pop_front();
        } else if (timeout_ms == 0) {
            return 0;
        }
        if (keys.empty()) {
            print_screen(console_screen());
            note_peak();
            _exit(3);
        }
        uint16_t key = keys.front();
        keys.pop_front();
        return key;
    }
    // Every other key is pressed while the session waits, so no time need pass.
    int64_t now_ms() override {
        if (!keys.empty() && keys.front() == busy_mark) ++clock;
        return clock;
    }
    int64_t clock = 0;
    void tone_on(int) override {}
    void tone_off() override {}
    void pause_ms(int) override {}
};

// Inside { }, every key after the first comes with the one before.
bool in_burst = false;
bool burst_begun = false;

void push(std::deque<uint32_t>& keys, uint16_t code) {
    if (in_burst && burst_begun) keys.push_back(with_last_mark);
    keys.push_back(code);
    burst_begun = in_burst;
}

bool add_key(std::deque<uint32_t>& keys, const char* word) {
    static const struct {
        const char* name;
        uint16_t code;
    } names[] = {
        {"Enter", key::enter},
        {"Esc", key::escape},
        {"BSpace", key::backspace},
        {"Tab", key::tab},
        {"F1", key::f1},
        {"F2", key::f2},
        {"F3", key::f3},
        {"F4", key::f4},
        {"F5", key::f5},
        {"F6", key::f6},
        {"F7", key::f7},
        {"Up", key::up},
        {"Down", key::down},
        {"Left", key::left},
        {"Right", key::right},
        {"Home", key::home},
        {"End", key::end},
        {"PgUp", key::page_up},
        {"PgDn", key::page_down},
        {"Ins", key::insert},
        {"CtrlU", key::ctrl_u},
        {"CtrlR", key::ctrl_r},
        {"CtrlSpace", key::ctrl_space},
        {"CtrlK", key::ctrl_k},
        {"CtrlY", key::ctrl_y},
        {"CtrlF", key::ctrl_f},
        {"CtrlW", key::ctrl_w},
        {"CtrlT", key::ctrl_t},
        {"CtrlBackslash", key::ctrl_backslash},
        {"CtrlBracket", key::ctrl_close_bracket},
    };
    if (strncmp(word, "EscAfter=", 9) == 0) {
        keys.push_back(busy_mark);
        keys.push_back(static_cast<uint32_t>(atoi(word + 9)));
        keys.push_back(key::escape);
        return true;
    }
    if (strcmp(word, "{") == 0 || strcmp(word, "}") == 0) {
        in_burst = word[0] == '{';
        burst_begun = false;
        return true;
    }
    if (strcmp(word, "Pause") == 0) {
        keys.push_back(pause_mark);
        return true;
    }
    if (word[0] == '+') {
        push(keys, key::paste_start);
        for (const char* c = word + 1; *c; ++c) keys.push_back(static_cast<uint8_t>(*c));
        keys.push_back(key::paste_end);
        return true;
    }
    if (word[0] == '=') {
        for (const char* c = word + 1; *c; ++c) push(keys, key_for_char(static_cast<uint8_t>(*c)));
        return true;
    }
    for (const auto& name : names)
        if (strcmp(name.name, word) == 0) {
            push(keys, name.code);
            return true;
        }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: edit_driver TARGET KEY...\n");
        return 2;
    }
    signal(SIGXFSZ, SIG_IGN);
    ScriptBackend backend;
    console_attach(&backend);
    for (int i = 2; i < argc; ++i)
        if (!add_key(backend.keys, argv[i])) {
            fprintf(stderr, "edit_driver: unknown key %s\n", argv[i]);
            return 2;
        }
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
    session.document.display_name = "TARGET";
    if (create_journal(session.document) != JournalResult::ok) {
        fprintf(stderr, "edit_driver: cannot create pemrod.dat\n");
        return 2;
    }
    show_first_screen(session);
    // As the program does, so that what a sync costs is measured whole.
    sign_slow_syncs_on_title_line(&session);
    run_key_loop(session, key_table());
    print_screen(console_screen());
    note_peak();
    return 0;
}
