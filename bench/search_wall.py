#!/usr/bin/env python3
"""Times a search without a match over a large file on the real program, run
after run, and says where its wall time went: on the CPU, waiting for a CPU
(the run queue), or off both (asleep, as in a read from the disk).

usage: search_wall.py [--runs N] [--drop] [--backward] FILE PROGRAM...
  --drop   asks the kernel to drop FILE's pages from its cache before each
           run (posix_fadvise DONTNEED), so every run reads from the disk
Each run starts each program in turn on FILE with --large in an 80x25
pseudo-terminal, sends F2, Enter, a hex pattern random bytes lack and
Enter, and waits for "Nothing found". Figures of the search alone, one line
a run: wall, cpu (user + system), queued (runnable, not running), the rest
(asleep), the bytes it read from the disk and its major faults."""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from drive import Pty  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")


def sample(pid):
    """cpu seconds, run-queue seconds, disk bytes read, major faults."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / TICK
    majflt = int(fields[9])
    with open("/proc/%d/schedstat" % pid) as sched:
        on_cpu, queued, _ = (int(x) for x in sched.read().split())
    read_bytes = 0
    with open("/proc/%d/io" % pid) as io:
        for line in io:
            if line.startswith("read_bytes:"):
                read_bytes = int(line.split()[1])
    return on_cpu / 1e9, queued / 1e9, read_bytes, majflt, cpu


def drop_cache(path):
    fd = os.open(path, os.O_RDONLY)
    os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    os.close(fd)


def one_run(program, path, backward):
    run = Pty([program, "--large", path], "xterm-256color", 0.2)
    try:
        screen, _, _, _ = run.burst(b"Goto")
        run.send("f2")
        run.burst(b"Search Settings")
        if backward:
            os.write(run.master, b"\x1b[20~")  # F9: from the end of the file, backward
            run.burst()
        run.send("enter")
        run.burst(b"Hex Search")
        os.write(run.master, b"0123456789abcdef")
        run.burst()
        before = sample(run.pid)
        started = time.monotonic()
        run.send("enter")
        _, _, _, seen = run.burst(b"Nothing found")
        wall = seen - started if seen else -1
        after = sample(run.pid)
    finally:
        run.kill()
    on_cpu, queued, read_bytes, majflt, _ = (a - b for a, b in zip(after, before))
    return wall, on_cpu, queued, read_bytes, majflt


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--drop", action="store_true")
    parser.add_argument("--backward", action="store_true")
    parser.add_argument("file")
    parser.add_argument("programs", nargs="+")
    args = parser.parse_args()
    within = [0] * len(args.programs)
    print("run prog   wall s    cpu s  queued s  asleep s  disk MiB  majflt  wall/cpu")
    # The programs take turns, so that a slow moment of the machine falls on all.
    for number in range(1, args.runs + 1):
        for index, program in enumerate(args.programs):
            if args.drop:
                drop_cache(args.file)
            wall, cpu, queued, read_bytes, majflt = one_run(program, args.file, args.backward)
            asleep = max(0.0, wall - cpu - queued)
            ratio = wall / cpu if cpu > 0 else float("inf")
            within[index] += ratio <= 1.5
            print("%3d %4d %8.3f %8.3f %9.3f %9.3f %9.1f %7d %9.2f"
                  % (number, index + 1, wall, cpu, queued, asleep, read_bytes / 2**20, majflt, ratio))
    for index, program in enumerate(args.programs):
        print("program %d (%s): wall within 1.5 x cpu in %d of %d runs"
              % (index + 1, program, within[index], args.runs))


if __name__ == "__main__":
    main()
