// terminal_signals: the handlers that note resizes, stops and ending signals,
// and put the terminal back before a fatal one ends the program.
#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Every signal whose default action ends the program, the real-time ones
// too, ends it as SIGTERM does, but for the faults of the program's own.
// SIGXFSZ only when sent from outside: see on_file_size.
constexpr int ending_signals[] = {SIGTERM, SIGHUP,  SIGQUIT, SIGINT, SIGUSR1, SIGUSR2, SIGALRM,   SIGVTALRM,
                                  SIGXCPU, SIGPIPE, SIGPROF, SIGIO,  SIGSYS,  SIGTRAP, SIGSTKFLT, SIGPWR};
constexpr int fatal_signals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

struct sigaction previous[NSIG];
bool taken[NSIG];  // whose previous action is to be put back
int wake_pipe[2] = {-1, -1};
volatile sig_atomic_t end_signal = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t handed_over = 0;
volatile sig_atomic_t installed = 0;

// What the fatal handler writes; filled before the handlers go in.
int restore_tty = -1;
termios restore_modes;
char restore_bytes[512];
volatile sig_atomic_t restore_length = 0;
// What takes the terminal again after a stop.
termios take_modes;
volatile sig_atomic_t take_modes_set = 0;
char take_bytes[256];
volatile sig_atomic_t take_length = 0;

void wake() {
    int saved_errno = errno;
    if (wake_pipe[1] >= 0) {
        ssize_t ignored = write(wake_pipe[1], "!", 1);
        (void)ignored;
    }
    errno = saved_errno;
}

void on_ending(int sig) {
    if (handed_over && (sig == SIGINT || sig == SIGQUIT)) return;
    if (end_signal == 0) end_signal = sig;
    wake();
}

// The kernel sends SIGXFSZ as the program's own write runs past the
// file-size limit, naming the program itself as the sender; caught, that
// write fails with EFBIG, which the program reports as it reports any
// failed write. Sent from outside, SIGXFSZ ends the program as SIGTERM does.
void on_file_size(int sig, siginfo_t* info, void*) {
    if (info && info->si_pid == getpid()) return;
    on_ending(sig);
}

void on_resize(int) {
    resized = 1;
    wake();
}

void on_fatal(int sig) {
    if (installed) {
        ssize_t ignored = write(restore_tty, restore_bytes, restore_length);
        (void)ignored;
        tcsetattr(restore_tty, TCSANOW, &restore_modes);
    }
    signal(sig, SIG_DFL);
    raise(sig);
}

void handle(int sig, void (*handler)(int), int flags, bool keep_previous = true) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    if (keep_previous)
        taken[sig] = sigaction(sig, &action, &previous[sig]) == 0;
    else
        sigaction(sig, &action, nullptr);
}

// A stop gives the terminal back first and takes it again on continuing;
// while a child has it, the child's modes are left alone.
void on_stop(int) {
    int saved_errno = errno;
    bool ours = installed && !handed_over;
    if (ours) {
        ssize_t ignored = write(restore_tty, restore_bytes, restore_length);
        (void)ignored;
        tcsetattr(restore_tty, TCSADRAIN, &restore_modes);
    }
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);
    // Continued.
    handle(SIGTSTP, on_stop, SA_RESTART, false);
    if (ours && installed) {
        if (take_modes_set) tcsetattr(restore_tty, TCSADRAIN, &take_modes);
        ssize_t ignored = write(restore_tty, take_bytes, take_length);
        (void)ignored;
        resized = 1;
        wake();
    }
    errno = saved_errno;
}

}  // namespace

bool signals_install(int tty, const termios& saved_modes) {
    if (pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    restore_tty = tty;
    restore_modes = saved_modes;
    restore_length = 0;
    take_length = 0;
    take_modes_set = 0;
    end_signal = 0;
    resized = 0;
    handed_over = 0;
    installed = 1;
    for (int sig : ending_signals) handle(sig, on_ending, SA_RESTART);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) handle(sig, on_ending, SA_RESTART);
    struct sigaction file_size;
    memset(&file_size, 0, sizeof file_size);
    file_size.sa_sigaction = on_file_size;
    file_size.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&file_size.sa_mask);
    taken[SIGXFSZ] = sigaction(SIGXFSZ, &file_size, &previous[SIGXFSZ]) == 0;
    handle(SIGWINCH, on_resize, SA_RESTART);
    // Back from a stop the screen is to be painted whole.
    handle(SIGCONT, on_resize, SA_RESTART);
    handle(SIGTSTP, on_stop, SA_RESTART);
    for (int sig : fatal_signals) handle(sig, on_fatal, SA_RESETHAND | SA_NODEFER);
    return true;
}

void signals_set_restore_text(const char* text) {
    restore_length = 0;
    size_t length = strnlen(text, sizeof restore_bytes);
    memcpy(restore_bytes, text, length);
    restore_length = static_cast<sig_atomic_t>(length);
}

void signals_set_take(const char* text, const termios& modes) {
    take_length = 0;
    take_modes_set = 0;
    take_modes = modes;
    take_modes_set = 1;
    size_t length = strnlen(text, sizeof take_bytes);
    memcpy(take_bytes, text, length);
    take_length = static_cast<sig_atomic_t>(length);
}

void signals_remove() {
    if (!installed) return;
    installed = 0;
    for (int sig = 1; sig < NSIG; ++sig)
        if (taken[sig]) {
            sigaction(sig, &previous[sig], nullptr);
            taken[sig] = false;
        }
    close(wake_pipe[0]);
    close(wake_pipe[1]);
    wake_pipe[0] = wake_pipe[1] = -1;
}

int signals_wake_fd() {
    return wake_pipe[0];
}

void signals_drain() {
    char bytes[64];
    while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
}

int pending_end_signal() {
    return end_signal;
}

void note_resize() {
    resized = 1;
    wake();
}

bool take_resize() {
    if (!resized) return false;
    resized = 0;
    return true;
}

void signals_hand_over(bool over) {
    handed_over = over;
}
