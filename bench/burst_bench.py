#!/usr/bin/env python3
"""Typing at the disk's pace: the syncs and the time for 20 hexadecimal
digits (10 bytes) typed in typing mode on the real program, two or more
builds taking turns, on the machine's disk and on one made slow on purpose
(strace holds every sync for --delay ms).

usage: burst_bench.py [--runs N] [--delay MS] PROGRAM...
For each way of typing (the 20 digits in one write, or one by one at a
pace) it prints, per program, the median over the runs of the syncs made
(fsync and fdatasync, counted by strace, from the first digit until the
keys have stopped for half a second and the syncs are done) and of the time
from the first digit until the file holds all 10 bytes, with that time per
byte."""

import argparse
import os
import select
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Pty  # noqa: E402

DIGITS = b"0123456789abcdeffedc"
EXPECTED = bytes.fromhex(DIGITS.decode())
INSERT = b"\x1b[2~"
LIMIT_S = 60.0


def syncs_in(trace):
    with open(trace) as lines:
        return sum(1 for line in lines if "fsync(" in line or "fdatasync(" in line)


def one_run(program, folder, pace_s, delay_ms):
    target = os.path.join(folder, "BURST.BIN")
    trace = os.path.join(folder, "trace.txt")
    with open(target, "wb") as out:
        out.write(bytes(51200))
    for name in ("pemrod.dat", trace):
        if os.path.exists(os.path.join(folder, name)):
            os.unlink(os.path.join(folder, name))
    command = ["strace", "-f", "-qq", "-o", trace, "-e", "trace=fsync,fdatasync"]
    if delay_ms:
        command += ["-e", "inject=fsync,fdatasync:delay_exit=%d" % (delay_ms * 1000)]
    os.chdir(folder)
    run = Pty(command + [program, target], "xterm-256color", 0.2)
    try:
        run.burst(b"Goto")
        os.write(run.master, INSERT)
        run.burst()
        started = time.monotonic()
        if pace_s == 0:
            os.write(run.master, DIGITS)
        else:
            for index, digit in enumerate(DIGITS):
                due = started + index * pace_s
                while time.monotonic() < due:
                    drain(run, due - time.monotonic())
                os.write(run.master, bytes([digit]))
        done = None
        while time.monotonic() < started + LIMIT_S:
            with open(target, "rb") as typed:
                if typed.read(10) == EXPECTED:
                    done = time.monotonic()
                    break
            drain(run, 0.002)
        # The syncs still owed are made once the keys stop.
        quiet_until = time.monotonic() + 0.5 + 3 * delay_ms / 1000
        while time.monotonic() < quiet_until:
            drain(run, quiet_until - time.monotonic())
    finally:
        run.kill()
    return syncs_in(trace), (done - started) * 1000 if done else -1


def drain(run, wait_s):
    ready, _, _ = select.select([run.master], [], [], max(0.0, wait_s))
    if ready:
        try:
            os.read(run.master, 65536)
        except OSError:
            pass


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--delay", type=int, default=200)
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    programs = [os.path.realpath(p) for p in args.programs]
    ways = [("20 digits in one write, machine's disk", 0, 0),
            ("20 digits in one write, slow disk", 0, args.delay),
            ("one by one every 30 ms, slow disk", 0.03, args.delay),
            ("one by one every 150 ms, slow disk", 0.15, args.delay),
            ("one by one every 150 ms, machine's disk", 0.15, 0)]
    print("slow disk: every sync held %d ms; medians of %d runs" % (args.delay, args.runs))
    print("%-42s %4s %7s %10s %12s" % ("way of typing", "prog", "syncs", "ms to file", "ms per byte"))
    with tempfile.TemporaryDirectory(dir=os.environ.get("BENCH_DIR", "/var/tmp")) as folder:
        for name, pace, delay in ways:
            figures = {p: ([], []) for p in programs}
            # The programs take turns, so that a slow moment falls on all.
            for _ in range(args.runs):
                for program in programs:
                    syncs, ms = one_run(program, folder, pace, delay)
                    figures[program][0].append(syncs)
                    figures[program][1].append(ms)
            for index, program in enumerate(programs):
                syncs, times = figures[program]
                print("%-42s %4d %7d %10.1f %12.1f"
                      % (name, index + 1, median(syncs), median(times), median(times) / len(EXPECTED)))
    for index, program in enumerate(programs):
        print("program %d: %s" % (index + 1, program))


if __name__ == "__main__":
    main()
