// Signals while the program holds the terminal. The handlers only take note
// and wake the key wait through a pipe, except for the fatal ones, which put
// the terminal back before the default action ends the program.
#pragma once

#include <termios.h>

// On a fatal signal the saved modes go back to tty, after the restore text.
bool signals_install(int tty, const termios& saved_modes);
void signals_remove();
// What puts the screen back (attributes off, cursor shown, primary screen).
void signals_set_restore_text(const char* text);
// What takes it again after a stop (SIGTSTP), once continued: the modes,
// then the text (the alternate screen, the cursor).
void signals_set_take(const char* text, const termios& modes);

// Readable after any noted signal; signals_drain empties it.
int signals_wake_fd();
void signals_drain();

// The ending signal that arrived (SIGTERM, SIGHUP, SIGQUIT, SIGINT, or any
// other whose default action ends the program, SIGXFSZ from outside), or 0.
int pending_end_signal();
// True once after each resize, and after each continue from a stop: the
// screen is to be painted whole.
bool take_resize();
// As a resize: for a size the terminal took while a child had it, which no
// signal told.
void note_resize();

// While a child program has the terminal, Ctrl+C and Ctrl+\ are its own.
void signals_hand_over(bool handed_over);
