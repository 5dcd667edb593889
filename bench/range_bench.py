#!/usr/bin/env python3
"""Figures of a range on the real program in an 80x25 pseudo-terminal (the
Pty of drive.py): the bytes written for a Right with a selection against
one without, and a fill of 1 MiB and a paste of 64 KiB under --large, each
timed from the key that writes to the screen showing it done, with the
syncs and writes it made (strace, the run with the write less the same run
that stops short of it; both make one edit first, so that the syncs of a
run's first change are in neither).

usage: range_bench.py PEMROD [runs]
"""

import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Pty  # noqa: E402

KEYS = {"right": b"\x1bOC", "end": b"\x1bOF", "home": b"\x1bOH", "mark": b"\x00", "copy": b"\x0b", "paste": b"\x19",
        "fill": b"\x06", "f8": b"\x1b[19~", "enter": b"\r", "escape": b"\x1b"}
MIB = 1024 * 1024
RIGHTS = 10


def start(command, work):
    run = Pty(command, "xterm-256color", 0.3)
    run.burst(b"0000F0")
    return run


def press(run, key, wait_for=None):
    os.write(run.master, KEYS[key])
    return run.burst(wait_for)


def right_bytes(program, work, selected):
    """Bytes per Right, averaged over ten, from offset 0 of a 51,200-byte file."""
    run = start([program, "SMALL.BIN"], work)
    try:
        if selected:
            press(run, "mark", b"Selected")
        total = 0
        for _ in range(RIGHTS):
            data, _, _, _ = press(run, "right")
            total += len(data)
        return total / RIGHTS
    finally:
        run.kill()


def type_text(run, text):
    for character in text:
        os.write(run.master, character.encode())
        run.burst()


def go_to(run, offset):
    press(run, "f8", b"Goto offset")
    type_text(run, "%x" % offset)
    press(run, "enter")


def first_change(run):
    """An edit of the last byte: the first change of a run also syncs the
    journal's directory and identity once, which no later change does."""
    press(run, "end")
    press(run, "enter")
    type_text(run, "00")
    press(run, "enter")
    press(run, "home")


def fill_steps(run, write):
    """Selects the whole 1 MiB and fills it with 00, or stops in the window."""
    press(run, "mark", b"Selected")
    press(run, "end")
    press(run, "fill", b"Hex Fill")
    type_text(run, "00")
    if not write:
        press(run, "escape")
        return None
    sent = time.monotonic()
    _, _, last, _ = press(run, "enter")
    return last - sent


def paste_steps(run, write):
    """Copies 64 KiB from 0 and pastes them at 512 KiB, or stops before."""
    press(run, "mark", b"Selected")
    go_to(run, 64 * 1024 - 1)
    press(run, "copy")
    go_to(run, 512 * 1024)
    if not write:
        return None
    sent = time.monotonic()
    _, _, last, _ = press(run, "paste")
    return last - sent


def one_run(program, work, steps, write, traced):
    shutil.copyfile(os.path.join(work, "LARGE.BIN"), os.path.join(work, "RUN.BIN"))
    for name in ("pemrod.dat", "trace.txt"):
        if os.path.exists(os.path.join(work, name)):
            os.remove(os.path.join(work, name))
    command = [program, "--large", "RUN.BIN"]
    if traced:
        command = ["strace", "-f", "-c", "-o", os.path.join(work, "trace.txt"),
                   "-e", "trace=fdatasync,fsync,pwrite64,write"] + command
    run = start(command, work)
    try:
        first_change(run)
        seconds = steps(run, write)
        journal = os.path.getsize(os.path.join(work, "pemrod.dat"))
        if traced:
            # strace writes its counts only when the program ends of itself.
            with open("/proc/%d/task/%d/children" % (run.pid, run.pid)) as children:
                for child in children.read().split():
                    os.kill(int(child), signal.SIGTERM)
            run.wait_end()
    finally:
        run.kill()
    calls = {}
    if traced:
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and not os.path.getsize(os.path.join(work, "trace.txt")):
            time.sleep(0.05)
        with open(os.path.join(work, "trace.txt")) as trace:
            for line in trace:
                fields = line.split()
                if len(fields) >= 5 and fields[3].isdigit() and re.fullmatch(r"[a-z0-9_]+", fields[-1]):
                    calls[fields[-1]] = int(fields[3])
    return seconds, journal, calls


def measure(program, work, steps, runs):
    times = []
    for _ in range(runs):
        seconds, journal, _ = one_run(program, work, steps, True, False)
        times.append(seconds * 1000)
    _, _, with_write = one_run(program, work, steps, True, True)
    _, _, without = one_run(program, work, steps, False, True)
    made = {name: with_write.get(name, 0) - without.get(name, 0) for name in ("fdatasync", "fsync", "pwrite64")}
    return statistics.median(times), journal, made


def main():
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    work = tempfile.mkdtemp(prefix="pemrod-range-")
    os.chdir(work)
    try:
        with open("SMALL.BIN", "wb") as small:
            small.write(os.urandom(51200))
        with open("LARGE.BIN", "wb") as large:
            large.write(bytes(i % 251 for i in range(MIB)))
        plain = right_bytes(program, work, False)
        selected = right_bytes(program, work, True)
        print("bytes per Right, xterm-256color: %.1f without a selection, %.1f with one" % (plain, selected))
        for name, steps in (("fill of 1 MiB", fill_steps), ("paste of 64 KiB", paste_steps)):
            ms, journal, made = measure(program, work, steps, runs)
            print("%s: %.1f ms (median of %d), journal %d bytes, %d fdatasync, %d fsync, %d pwrite64" %
                  (name, ms, runs, journal, made["fdatasync"], made["fsync"], made["pwrite64"]))
    finally:
        os.chdir("/")
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
