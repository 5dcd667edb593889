#!/usr/bin/env python3
"""Drives Pemrod on a pseudo-terminal (80x25, or --size) and prints its figures as
key=value words: what it wrote at start-up and for each key, the peak
resident set, and the time from the Enter that starts a search with no
match to its answer on the screen.

usage: drive.py [--term TERM] [--size COLSxROWS] [--marker TEXT]
                [--keys right,down,pgdn] [--search] [--dump DIR]
                [--quit] [--repeat N] -- COMMAND [ARGS...]
  --size       the terminal's size, 80x25 unless given
  --marker     the text that ends the first screen (the first page's last
               row label, 0000F0 at 80x25)
  --dump DIR   writes what each step received to DIR/NAME.out
  --repeat N   sends each key N times, for instruction counts per key
  --quit       ends the program through its quit prompt and waits for it
"""

import argparse
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

KEY_BYTES = {"right": b"\x1bOC", "down": b"\x1bOB", "pgdn": b"\x1b[6~", "f2": b"\x1bOQ",
             "enter": b"\r", "escape": b"\x1b", "y": b"y"}
MARKER = b"0000F0"   # the last row label of the first page: the first screen is nearly out
LIMIT_S = 30.0


class Pty:
    def __init__(self, command, term, quiet_s, columns=80, rows=25):
        env = dict(os.environ, TERM=term, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("TMUX", None)  # the pseudo-terminal here is no tmux
        self.quiet_s = quiet_s
        self.started = time.monotonic()
        self.pid, self.master = pty.fork()
        if self.pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
            os.execvpe(command[0], command, env)

    def burst(self, marker=None):
        """Reads until quiet_s passes without output, after marker if given.
        Returns the bytes, the time the first and the last of them came,
        and the time marker came."""
        data = b""
        first = last = seen = None
        deadline = time.monotonic() + LIMIT_S
        while time.monotonic() < deadline:
            waiting = (marker is not None and marker not in data) or last is None
            ready, _, _ = select.select([self.master], [], [], LIMIT_S if waiting else self.quiet_s)
            if not ready:
                if waiting:
                    continue
                break
            try:
                chunk = os.read(self.master, 65536)
            except OSError:
                break
            if not chunk:
                break
            now = time.monotonic()
            data += chunk
            first = first or now
            last = now
            if marker is not None and seen is None and marker in data:
                seen = now
        return data, first, last, seen

    def send(self, name):
        os.write(self.master, KEY_BYTES[name])

    def peak_kib(self):
        # The innermost process: under valgrind it is the program itself.
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def wait_end(self):
        deadline = time.monotonic() + LIMIT_S
        while time.monotonic() < deadline:
            done, _ = os.waitpid(self.pid, os.WNOHANG)
            if done:
                return True
            try:
                os.read(self.master, 65536)
            except OSError:
                pass
            time.sleep(0.01)
        return False

    def kill(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.master)


def dump(folder, name, data):
    if folder:
        with open(os.path.join(folder, name + ".out"), "wb") as out:
            out.write(data)


def search_with_no_match(run, figures, folder):
    """F2, the settings as they stand, a hex pattern random data lacks, Enter."""
    run.send("f2")
    run.burst(b"Search Settings")
    run.send("enter")
    run.burst(b"Hex Search")
    for digit in "0123456789abcdef":
        os.write(run.master, digit.encode())
        run.burst()
    sent = time.monotonic()
    run.send("enter")
    data, _, _, seen = run.burst(b"Nothing found")
    dump(folder, "search", data)
    figures.append("search_ms=%.2f" % ((seen - sent) * 1000 if seen else -1))
    run.send("enter")
    run.burst()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--term", default="xterm-256color")
    parser.add_argument("--keys", default="")
    parser.add_argument("--search", action="store_true")
    parser.add_argument("--dump")
    parser.add_argument("--quit", action="store_true")
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--quiet", type=float, default=0.2)
    parser.add_argument("--size", default="80x25")
    parser.add_argument("--marker", default=MARKER.decode())
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    columns, rows = (int(n) for n in args.size.split("x"))
    marker = args.marker.encode()
    run = Pty(args.command, args.term, args.quiet, columns, rows)
    figures = []
    try:
        screen, _, last, _ = run.burst(marker)
        if marker not in screen:
            sys.exit("no first screen")
        figures.append("startup_ms=%.1f" % ((last - run.started) * 1000))
        figures.append("startup_bytes=%d" % len(screen))
        dump(args.dump, "startup", screen)
        for name in [k for k in args.keys.split(",") if k and args.repeat > 0]:
            total = b""
            for _ in range(args.repeat):
                run.send(name)
                output, _, _, _ = run.burst()
                total += output
            figures.append("%s_bytes=%d" % (name, len(total) // args.repeat))
            dump(args.dump, name, total)
        if args.search:
            search_with_no_match(run, figures, args.dump)
        figures.append("peak_kib=%d" % run.peak_kib())
        if args.quit:
            run.send("escape")
            run.burst(b"quit")
            run.send("y")
            if not run.wait_end():
                sys.exit("the program did not end")
    finally:
        run.kill()
    print(" ".join(figures))


if __name__ == "__main__":
    main()
