#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of its own, between it and the
terminal this runs on, passing bytes both ways; each time the program rings
the bell, the next character of KEYS goes to it DELAY_MS later, as a user
typing on at once would send it.

usage: key_after_bell.py DELAY_MS KEYS COMMAND [ARGS...]
Ends with the program's exit status."""

import sys
import time

import pty_relay


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    delay = int(sys.argv[1]) / 1000
    keys = list(sys.argv[2].encode())
    due = []  # when each key owed is to go

    def shown(data):
        for _ in range(data.count(b"\a")):
            if len(due) < len(keys):
                due.append(time.monotonic() + delay)

    def on_due(send):
        due.pop(0)
        send(bytes([keys.pop(0)]))

    sys.exit(pty_relay.run(sys.argv[3:], shown=shown, due=lambda: due[0] if due else None, on_due=on_due))


if __name__ == "__main__":
    main()
