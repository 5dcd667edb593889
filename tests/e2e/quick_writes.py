#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of its own, between it and the
terminal this runs on, passing bytes both ways; each Ctrl+] typed sends
TEXT to the program instead, one write per character, back to back, as a
fast typist's keys come over ssh.

usage: quick_writes.py TEXT COMMAND [ARGS...]
Ends with the program's exit status."""

import fcntl
import os
import pty
import select
import sys
import termios
import tty

TRIGGER = b"\x1d"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    text = sys.argv[1].encode()
    size = fcntl.ioctl(0, termios.TIOCGWINSZ, b"\0" * 8)
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, size)
        os.execvp(sys.argv[2], sys.argv[2:])
    saved = termios.tcgetattr(0)
    tty.setraw(0)
    try:
        while True:
            ready, _, _ = select.select([0, master], [], [])
            if 0 in ready:
                pieces = os.read(0, 1024).split(TRIGGER)
                for i, piece in enumerate(pieces):
                    if piece:
                        os.write(master, piece)
                    if i < len(pieces) - 1:
                        for character in text:
                            os.write(master, bytes([character]))
            if master in ready:
                try:
                    data = os.read(master, 65536)
                except OSError:
                    break
                if not data:
                    break
                os.write(1, data)
    finally:
        termios.tcsetattr(0, termios.TCSADRAIN, saved)
    _, status = os.waitpid(pid, 0)
    sys.exit(os.waitstatus_to_exitcode(status))


if __name__ == "__main__":
    main()
