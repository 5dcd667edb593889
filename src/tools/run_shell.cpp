// run_shell: the platform part of the command shell.
#include "tools/run_shell.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

extern char** environ;

namespace {

// What a search finds when PATH is unset, as the C library's own default.
constexpr const char* default_path = "/bin:/usr/bin";

bool is_runnable_file(const std::string& file) {
    struct stat status;
    return stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(file.c_str(), X_OK) == 0;
}

bool exists(const std::string& file) {
    struct stat status;
    return stat(file.c_str(), &status) == 0;
}

struct SavedSignals {
    struct sigaction interrupt;
    struct sigaction quit;
};

void ignore_terminal_signals(SavedSignals& saved) {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &saved.interrupt);
    sigaction(SIGQUIT, &ignore, &saved.quit);
}

void restore_terminal_signals(const SavedSignals& saved) {
    sigaction(SIGINT, &saved.interrupt, nullptr);
    sigaction(SIGQUIT, &saved.quit, nullptr);
}

// The child starts as a shell expects: Ctrl+C, Ctrl+\ and the file size
// limit's signal at their default and no signal blocked, whatever the editor
// does with them.
int spawn_child(const std::string& program, pid_t& child) {
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return ENOMEM;
    sigset_t defaults, empty;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    sigaddset(&defaults, SIGXFSZ);
    sigemptyset(&empty);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &empty);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    std::string argument_zero = program;
    char* arguments[] = {argument_zero.data(), nullptr};
    // glibc reports a failed exec as the result, not as a child that exits.
    int error = posix_spawn(&child, program.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    return error;
}

// Ctrl+C and Ctrl+\ typed in the shell reach the editor too: it ignores
// them from before the start until the child has ended.
int spawn_and_wait(const std::string& program) {
    SavedSignals saved;
    ignore_terminal_signals(saved);
    pid_t child = 0;
    int error = spawn_child(program, child);
    if (error == 0) {
        int status;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    restore_terminal_signals(saved);
    return error;
}

}  // namespace

std::string shell_name() {
    const char* shell = getenv("SHELL");
    return shell && *shell ? shell : "/bin/sh";
}

int find_program(const std::string& name, const char* path_list, std::string& found) {
    if (name.find('/') != std::string::npos) {
        found = name;
        return 0;
    }
    bool seen_unrunnable = false;
    std::string list = path_list ? path_list : default_path;
    size_t start = 0;
    for (;;) {
        size_t end = list.find(':', start);
        std::string directory = list.substr(start, end == std::string::npos ? end : end - start);
        // Empty, "." and every other relative entry lead into the current directory.
        if (!directory.empty() && directory[0] == '/') {
            std::string candidate = directory + "/" + name;
            if (is_runnable_file(candidate)) {
                found = candidate;
                return 0;
            }
            if (exists(candidate)) seen_unrunnable = true;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return seen_unrunnable ? EACCES : ENOENT;
}

ShellResult run_shell() {
    std::string program;
    int error = find_program(shell_name(), getenv("PATH"), program);
    if (error == 0) error = spawn_and_wait(program);
    if (error == 0) return ShellResult::ran;
    return error == ENOENT ? ShellResult::not_found : ShellResult::failed;
}
