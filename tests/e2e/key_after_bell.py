#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of its own, between it and the
terminal this runs on, passing bytes both ways; each time the program rings
the bell, the next character of KEYS goes to it DELAY_MS later, as a user
typing on at once would send it.

usage: key_after_bell.py DELAY_MS KEYS COMMAND [ARGS...]
Ends with the program's exit status."""

import fcntl
import os
import pty
import select
import sys
import termios
import time
import tty


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    delay = int(sys.argv[1]) / 1000
    keys = list(sys.argv[2].encode())
    size = fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8)
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, size)
        os.execvp(sys.argv[3], sys.argv[3:])
    saved = termios.tcgetattr(0)
    tty.setraw(0)
    due = []  # when each key owed is to go
    try:
        while True:
            wait = max(0.0, due[0] - time.monotonic()) if due else None
            ready, _, _ = select.select([0, master], [], [], wait)
            if due and time.monotonic() >= due[0]:
                due.pop(0)
                os.write(master, bytes([keys.pop(0)]))
            if 0 in ready:
                os.write(master, os.read(0, 1024))
            if master in ready:
                try:
                    data = os.read(master, 65536)
                except OSError:
                    break
                if not data:
                    break
                os.write(1, data)
                for _ in range(data.count(b"\a")):
                    if len(due) < len(keys):
                        due.append(time.monotonic() + delay)
    finally:
        termios.tcsetattr(0, termios.TCSADRAIN, saved)
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
