#!/usr/bin/env python3
"""The byte floor of each step a program drew: what it wrote is replayed
through a small VT100-style terminal model, the cells each step changed
are found, and the floor is the least a cursor-addressed update of just
those cells costs on this terminal: for each run of changed cells, the
cheapest move there (absolute, column or row address, counted or single
steps, carriage return, or writing the cells between again), one SGR for
each change of colours and attributes with only what changes in it, the
glyphs themselves, and the move to where the cursor ends; rep for runs
of one glyph where the terminal has it. Drawing order and SGR forms are
those of a row-by-row update, so the floor is a bound for such an update,
not for every conceivable one.

usage: screen_floor.py TERM DIR STEP...
  DIR holds STEP.out for each step (as drive.py --dump writes them); the
  first step is drawn on a blank screen, each later one on the screen the
  steps before it left. Prints STEP_floor=N for each."""

import curses
import os
import sys

ROWS, COLS = 25, 80


class Terminal:
    """Cells of (glyph, fg, bg, bold, reverse); fg/bg -1 for the default."""

    def __init__(self):
        self.cells = [[(" ", -1, -1, False, False)] * COLS for _ in range(ROWS)]
        self.row = self.col = 0
        self.pen = (-1, -1, False, False)
        self.pending = False
        self.lines = [False, False]  # G0, G1 hold the line-drawing set
        self.shift = 0
        self.last = " "
        self.inserting = False
        self.wraps = True

    def put(self, glyph):
        if self.pending and self.wraps:
            self.col = 0
            self.row = min(ROWS - 1, self.row + 1)
        self.pending = False
        self.last = glyph
        row = self.cells[self.row]
        if self.inserting:
            row[self.col + 1:] = row[self.col:COLS - 1]
        row[self.col] = (glyph,) + self.pen
        if self.col < COLS - 1:
            self.col += 1
        else:
            self.pending = True

    def sgr(self, params):
        fg, bg, bold, reverse = self.pen
        numbers = [int(p) if p else 0 for p in params.split(";")] if params else [0]
        i = 0
        while i < len(numbers):
            n = numbers[i]
            if n == 0:
                fg, bg, bold, reverse = -1, -1, False, False
            elif n == 1:
                bold = True
            elif n == 7:
                reverse = True
            elif 30 <= n <= 37:
                fg = n - 30
            elif 40 <= n <= 47:
                bg = n - 40
            elif 90 <= n <= 97:
                fg = n - 90 + 8
            elif 100 <= n <= 107:
                bg = n - 100 + 8
            elif n in (38, 48) and i + 2 < len(numbers) and numbers[i + 1] == 5:
                if n == 38:
                    fg = numbers[i + 2]
                else:
                    bg = numbers[i + 2]
                i += 2
            elif n == 39:
                fg = -1
            elif n == 49:
                bg = -1
            i += 1
        self.pen = (fg, bg, bold, reverse)

    def blank(self):
        return (" ", -1, self.pen[1], False, False)

    def csi(self, params, final):
        private = params.startswith("?")
        if private:
            params = params[1:]
        numbers = [int(p) if p else 0 for p in params.split(";")] if params else [0]
        n = numbers[0] or 1
        if final == "m":
            self.sgr(params)
            return
        if final == "H":
            self.row = min(ROWS - 1, (numbers[0] or 1) - 1)
            self.col = min(COLS - 1, ((numbers[1] if len(numbers) > 1 else 0) or 1) - 1)
        elif final == "A":
            self.row = max(0, self.row - n)
        elif final == "B":
            self.row = min(ROWS - 1, self.row + n)
        elif final == "C":
            self.col = min(COLS - 1, self.col + n)
        elif final == "D":
            self.col = max(0, self.col - n)
        elif final == "G":
            self.col = min(COLS - 1, n - 1)
        elif final == "d":
            self.row = min(ROWS - 1, n - 1)
        elif final == "J":
            for r in range(ROWS):
                self.cells[r] = [self.blank()] * COLS
        elif final == "K":
            for c in range(self.col, COLS):
                self.cells[self.row][c] = self.blank()
        elif final == "b":
            for _ in range(n):
                self.put(self.last)
            return
        elif final == "@":
            row = self.cells[self.row]
            row[self.col + n:] = row[self.col:COLS - n]
            for c in range(self.col, min(COLS, self.col + n)):
                row[c] = self.blank()
        elif final in "hl":
            if private and numbers[0] == 7:
                self.wraps = final == "h"
            if not private and numbers[0] == 4:
                self.inserting = final == "h"
            return
        self.pending = False

    def play(self, data):
        text = data.decode("utf-8", "replace")
        i = 0
        while i < len(text):
            ch = text[i]
            i += 1
            if ch == "\x1b":
                kind = text[i]
                if kind in "()":
                    self.lines[0 if kind == "(" else 1] = text[i + 1] == "0"
                    i += 2
                elif kind == "[":
                    end = i + 1
                    while not ("\x40" <= text[end] <= "\x7e"):
                        end += 1
                    self.csi(text[i + 1:end], text[end])
                    i = end + 1
                elif kind == "M":
                    self.row = max(0, self.row - 1)
                    i += 1
                else:
                    i += 1
            elif ch == "\r":
                self.col, self.pending = 0, False
            elif ch == "\n":
                self.row, self.pending = min(ROWS - 1, self.row + 1), False
            elif ch == "\b":
                self.col, self.pending = max(0, self.col - 1), False
            elif ch == "\x0e":
                self.shift = 1
            elif ch == "\x0f":
                self.shift = 0
            elif ch < " ":
                pass
            else:
                self.put(("acs:" + ch) if self.lines[self.shift] else ch)


class Strings:
    def __init__(self, term):
        curses.setupterm(term, os.open(os.devnull, os.O_WRONLY))

        def get(name):
            value = curses.tigetstr(name)
            return value

        self.get = get
        self.rep = get("rep")

    def length(self, name, *params):
        value = self.get(name)
        if value is None:
            return None
        return len(curses.tparm(value, *params))

    def move(self, at, to, gap_bytes):
        """The cheapest move from at (row, col or None) to to."""
        row, col = to
        costs = [self.length("cup", row, col)]
        if at is not None:
            from_row, from_col = at
            up_down = 0
            if row != from_row and from_col is not None:
                n = abs(row - from_row)
                one = self.length("cud1" if row > from_row else "cuu1")
                counted = self.length("cud" if row > from_row else "cuu", n)
                up_down = min(c for c in [one * n if one else None, counted] if c is not None)
            elif row != from_row:
                up_down = None
            vpa = self.length("vpa", row) if row != from_row else 0
            hpa = self.length("hpa", col)
            for vertical in [up_down, vpa]:
                if vertical is None:
                    continue
                if from_col is not None:
                    n = abs(col - from_col)
                    if n == 0:
                        costs.append(vertical)
                    else:
                        one = self.length("cuf1" if col > from_col else "cub1")
                        counted = self.length("cuf" if col > from_col else "cub", n)
                        costs += [vertical + c for c in [one * n if one else None, counted] if c is not None]
                        if col > from_col and row == from_row and gap_bytes is not None:
                            costs.append(gap_bytes)
                costs.append(vertical + 1 + (self.length("cuf", col) if col else 0))
                if hpa is not None:
                    costs.append(vertical + hpa)
        return min(c for c in costs if c is not None)


def sgr_cost(before, after):
    """Bytes of one SGR taking pen before (fg, bg, bold, reverse) to after."""
    if before == after:
        return 0
    fg, bg, bold, reverse = after
    reset = (before[2] and not bold) or (before[3] and not reverse) or \
        (before[0] >= 0 and fg < 0) or (before[1] >= 0 and bg < 0)
    start = (-1, -1, False, False) if reset else before
    params = [""] if reset else []
    if bold and not start[2]:
        params.append("1")
    if reverse and not start[3]:
        params.append("7")

    def colour(n, base):
        if n < 8:
            return str(base + n)
        if n < 16:
            return str(base + 60 + n - 8)
        return "%d;5;%d" % (base + 8, n)

    if fg >= 0 and fg != start[0]:
        params.append(colour(fg, 30))
    if bg >= 0 and bg != start[1]:
        params.append(colour(bg, 40))
    return 3 + len(";".join(params))


def glyph_bytes(glyph):
    return 1 if glyph.startswith("acs:") else len(glyph.encode())


def floor(strings, before, after, cursor, pen, at):
    """before, after: cell grids; cursor: where after's cursor stands; pen
    and at: the terminal's pen and cursor (None: unknown) before."""
    total = 0
    for row in range(ROWS):
        col = 0
        while col < COLS:
            if before[row][col] == after[row][col]:
                col += 1
                continue
            gap = None
            if at is not None and at[0] == row and at[1] is not None and at[1] < col:
                gap = sum(glyph_bytes(after[row][c][0]) for c in range(at[1], col))
            total += strings.move(at, (row, col), gap)
            while col < COLS and before[row][col] != after[row][col]:
                cell = after[row][col]
                cell_pen = cell[1:]
                # A blank shows only its background, unless reversed.
                blank = cell[0] == " " and not cell_pen[3] and not pen[3] and pen[1] == cell_pen[1]
                if not blank:
                    total += sgr_cost(pen, cell_pen)
                    pen = cell_pen
                run = 1
                while strings.rep and col + run < COLS - 1 and after[row][col + run] == cell and \
                        before[row][col + run] != cell:
                    run += 1
                rep = glyph_bytes(cell[0]) + len(curses.tparm(strings.rep, 65, run)) - 1 if run > 2 else None
                plain = glyph_bytes(cell[0]) * run
                total += min(plain, rep) if rep else plain
                col += run
            at = (row, col if col < COLS else None)
    total += strings.move(at, cursor, None)
    return total


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    strings = Strings(sys.argv[1])
    terminal = Terminal()
    figures = []
    for number, step in enumerate(sys.argv[3:]):
        with open(os.path.join(sys.argv[2], step + ".out"), "rb") as dumped:
            data = dumped.read()
        before = [list(row) for row in terminal.cells]
        pen = terminal.pen
        at = None if number == 0 else (terminal.row, None if terminal.pending else terminal.col)
        terminal.play(data)
        after = [list(row) for row in terminal.cells]
        # The first screen goes on a terminal in an unknown state: it is cleared first.
        cleared = len(curses.tigetstr("clear")) + 4 if number == 0 else 0
        figures.append("%s_floor=%d" % (step, cleared + floor(strings, before, after, (terminal.row, terminal.col),
                                                              (-1, -1, True, True) if number == 0 else pen, at)))
    print(" ".join(figures))


if __name__ == "__main__":
    main()
