#!/usr/bin/env python3
"""Drives a full-screen program on an 80x25 pseudo-terminal and measures
what it writes: the time to its first complete screen and the bytes written
for each key sent after it.

usage: pty_bench.py MARKER KEYS COMMAND [ARGS...]
  MARKER  text that the first screen contains only once it is nearly drawn
  KEYS    comma-separated names: right, down, pgdn, f5, enter, or a digit
Prints one line of key=value figures, the program's peak resident set size
last. With BENCH_DUMP=DIR set, also writes
what each step received to DIR/startup.out, DIR/right.out and so on."""

import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

# What a terminal sends for these keys once the program has put it in
# application mode, as both programs do.
KEY_BYTES = {"right": b"\x1bOC", "down": b"\x1bOB", "pgdn": b"\x1b[6~", "f5": b"\x1b[15~", "enter": b"\r"}
KEY_BYTES.update({str(digit): str(digit).encode() for digit in range(10)})
QUIET_S = 0.2     # a burst of output ends after this long without a byte
LIMIT_S = 10.0    # give up waiting for a screen after this long


def start(command):
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    started = time.monotonic()
    pid, master = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        os.execvpe(command[0], command, env)
    return pid, master, started


def read_burst(master, marker=None):
    """Reads until QUIET_S passes without output (after MARKER, if given).
    Returns the bytes and the time the last of them arrived."""
    data = b""
    last = None
    deadline = time.monotonic() + LIMIT_S
    while time.monotonic() < deadline:
        waiting = marker is not None and marker not in data
        ready, _, _ = select.select([master], [], [], LIMIT_S if waiting or last is None else QUIET_S)
        if not ready:
            if waiting or last is None:
                continue
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        data += chunk
        last = time.monotonic()
    return data, last


def peak_kib(pid):
    # Read while the program runs: the rusage of the ended child would count
    # the pages of this Python process it was forked from.
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def dump(name, data):
    folder = os.environ.get("BENCH_DUMP")
    if folder:
        with open(os.path.join(folder, name + ".out"), "wb") as out:
            out.write(data)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    marker = sys.argv[1].encode()
    keys = [k for k in sys.argv[2].split(",") if k]
    pid, master, started = start(sys.argv[3:])
    figures = []
    try:
        screen, last = read_burst(master, marker)
        if marker not in screen:
            sys.exit("no first screen: marker %r never came" % marker.decode())
        figures.append("startup_ms=%.1f" % ((last - started) * 1000))
        figures.append("startup_bytes=%d" % len(screen))
        dump("startup", screen)
        for name in keys:
            os.write(master, KEY_BYTES[name])
            output, _ = read_burst(master)
            figures.append("%s_bytes=%d" % (name, len(output)))
            dump(name, output)
        figures.append("peak_rss_kb=%d" % peak_kib(pid))
    finally:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        os.close(master)
    print(" ".join(figures))


if __name__ == "__main__":
    main()
