// The real terminal behind the console, described by terminfo.
#pragma once

#include <string>

// Takes the terminal (raw mode, alternate screen) and attaches it to the
// console. On failure (no terminal, unknown TERM) returns false with a
// one-line reason in error, having changed nothing.
bool terminal_open(std::string& error);
// Gives the terminal back as it was; safe to call more than once, and from
// the paths that end the program abnormally.
void terminal_close();

// Why the program must end without the user's say, or with it but from
// where no command runs: ESC at the notice of a terminal too small.
enum class EndCause { terminal_lost, hang_up, terminate, quit_signal, left_too_small };
// Run, while waiting for a key, when the terminal has gone away or a
// SIGHUP, SIGQUIT or any other ending signal (as terminate) arrived; it is
// expected to end the program. Without one, or if it returns, the terminal is
// restored and the program exits with 128 + the signal (SIGHUP's for a lost
// terminal). Fatal signals restore the terminal and take their default action.
void set_end_handler(void (*handler)(EndCause cause));
