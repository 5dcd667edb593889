#!/usr/bin/env python3
"""Two builds side by side on the journal of a 16 MiB fill (the Pty of
drive.py, 80x25): the step undo of the fill (Ctrl+U), its discard (ESC,
n) and pemrod --undo of the journal a killed run left, each timed from the
key (or the start) to the screen showing it done (--undo: to its end), and
the write calls the discard made.

usage: discard_bench.py BEFORE AFTER [runs]
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import drive  # noqa: E402
from drive import Pty  # noqa: E402

drive.LIMIT_S = 300.0  # a discard of one write per byte takes a while

KEYS = {"end": b"\x1bOF", "home": b"\x1bOH", "mark": b"\x00", "fill": b"\x06", "enter": b"\r",
        "escape": b"\x1b", "undo": b"\x15", "n": b"n"}
SIZE = 16 * 1024 * 1024


def press(run, key, wait_for=None):
    os.write(run.master, KEYS[key])
    return run.burst(wait_for)


def filled(program):
    """A run on a fresh zero file with the whole file filled with 41."""
    with open("RUN.BIN", "wb") as target:
        target.truncate(SIZE)
    if os.path.exists("pemrod.dat"):
        os.remove("pemrod.dat")
    run = Pty([program, "--large", "RUN.BIN"], "xterm-256color", 0.3)
    run.burst(b"0000F0")
    press(run, "mark", b"Selected")
    press(run, "end")
    press(run, "fill", b"Hex Fill")
    for digit in "41":
        os.write(run.master, digit.encode())
        run.burst()
    press(run, "enter")
    return run


def step_undo(program):
    run = filled(program)
    try:
        sent = time.monotonic()
        _, _, last, _ = press(run, "undo")
        return last - sent
    finally:
        run.kill()


def discard(program):
    run = filled(program)
    try:
        press(run, "escape", b"Save changes")
        sent = time.monotonic()
        _, _, _, seen = press(run, "n", b"quit")
        return seen - sent
    finally:
        run.kill()


def kept_journal(program):
    run = filled(program)
    run.kill()


def undo_command(program):
    kept_journal(program)
    command = [program, "--undo", "RUN.BIN", "pemrod.dat"]
    sent = time.monotonic()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.monotonic() - sent


def write_calls(pid):
    with open("/proc/%d/io" % pid) as io:
        for line in io:
            if line.startswith("syscw:"):
                return int(line.split()[1])
    return 0


def discard_writes(program):
    """Write calls of the discard (syscw of the program, its few screen writes included)."""
    run = filled(program)
    try:
        press(run, "escape", b"Save changes")
        before = write_calls(run.pid)
        press(run, "n", b"quit")
        return write_calls(run.pid) - before
    finally:
        run.kill()


def main():
    programs = [os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    work = tempfile.mkdtemp(prefix="pemrod-discard-")
    os.chdir(work)
    try:
        rows = []
        for name, measure in (("step undo (Ctrl+U)", step_undo), ("discard (ESC, n)", discard),
                              ("pemrod --undo", undo_command)):
            row = [name]
            for program in programs:
                row.append(statistics.median(measure(program) for _ in range(runs)) * 1000)
            rows.append(row)
        print("16 MiB fill, median of %d runs, ms: before / after" % runs)
        for name, before, after in rows:
            print("  %-22s %10.1f %10.1f" % (name, before, after))
        for index, label in ((1, "before"), (2, "after")):
            print("  discard / step undo, %s: %.2f" % (label, rows[1][index] / rows[0][index]))
        writes = [discard_writes(program) for program in programs]
        print("  write calls of the discard: %d / %d" % tuple(writes))
    finally:
        os.chdir("/")
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
