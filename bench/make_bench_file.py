#!/usr/bin/env python3
"""Writes a benchmark file of SIZE bytes at PATH: byte n is n mod 251, so no
two pages are alike. Past 16 MiB the file is sparse: those bytes stand only
in the megabyte at its start, at its middle and at its end, the rest a hole.

usage: make_bench_file.py PATH SIZE"""

import sys


def put(out, at, length):
    out.seek(at)
    out.write(bytes((at + i) % 251 for i in range(length)))


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    path, size = sys.argv[1], int(sys.argv[2])
    with open(path, "wb") as out:
        if size <= 1 << 24:
            put(out, 0, size)
            return
        out.truncate(size)
        for at in (0, size // 2 - (1 << 19), size - (1 << 20)):
            put(out, at, 1 << 20)


if __name__ == "__main__":
    main()
