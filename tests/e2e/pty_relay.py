"""Runs a program on a pseudo-terminal of its own, between it and the
terminal this runs on, passing bytes both ways, so that a driver can change
what the program is sent and when."""

import fcntl
import os
import pty
import select
import termios
import time
import tty


def run(command, typed=None, shown=None, due=None, on_due=None):
    """Runs command (a list) until its output ends; returns its exit status.
    typed(data, send): bytes typed on the terminal (else sent on as they
    are); shown(data): the program's output, once passed on; due(): the
    time.monotonic() at which on_due(send) is next to run, or None."""
    size = fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8)
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, size)
        os.execvp(command[0], command)

    def send(data):
        os.write(master, data)

    saved = termios.tcgetattr(0)
    tty.setraw(0)
    try:
        while True:
            when = due() if due else None
            wait = max(0.0, when - time.monotonic()) if when is not None else None
            ready, _, _ = select.select([0, master], [], [], wait)
            if when is not None and time.monotonic() >= when:
                on_due(send)
            if 0 in ready:
                data = os.read(0, 1024)
                if typed:
                    typed(data, send)
                else:
                    send(data)
            if master in ready:
                try:
                    data = os.read(master, 65536)
                except OSError:
                    break
                if not data:
                    break
                os.write(1, data)
                if shown:
                    shown(data)
    finally:
        termios.tcsetattr(0, termios.TCSADRAIN, saved)
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status)
