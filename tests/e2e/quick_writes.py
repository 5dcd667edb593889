#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of its own, between it and the
terminal this runs on, passing bytes both ways; each Ctrl+] typed sends
TEXT to the program instead, one write per character, back to back, as a
fast typist's keys come over ssh.

usage: quick_writes.py TEXT COMMAND [ARGS...]
Ends with the program's exit status."""

import sys

import pty_relay

TRIGGER = b"\x1d"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    text = sys.argv[1].encode()

    def typed(data, send):
        pieces = data.split(TRIGGER)
        for i, piece in enumerate(pieces):
            if piece:
                send(piece)
            if i < len(pieces) - 1:
                for character in text:
                    send(bytes([character]))

    sys.exit(pty_relay.run(sys.argv[2:], typed=typed))


if __name__ == "__main__":
    main()
