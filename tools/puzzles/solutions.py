#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Solves every bundled puzzle and keeps the solutions list up to date.

For each .xsb file of puzzles/, in name order (the playing order), the tool
checks that the file is stored byte for byte as the game's writer stores it,
that it has a title and an author, that its walls are closed with no floor
the pusher can never reach and no wall that touches no floor, and that it
fits the showcase size; then it solves it (fewest pushes, then fewest moves)
and replays the letters by the game's step rules. The solutions are written
to tests/puzzles/solutions.txt, one line per puzzle: file name, a space, the
move letters. The solver is deterministic, so the list only changes when a
puzzle does.

    solutions.py            rewrite the list, print a table of the puzzles
    solutions.py --check    only compare: exit 1 if the list is out of date
"""

from __future__ import annotations

import argparse
import os
import sys

from model import Puzzle, PuzzleError, replay
import solver
import xsb

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PUZZLES = os.path.join(ROOT, "puzzles")
SOLUTIONS = os.path.join(ROOT, "tests", "puzzles", "solutions.txt")
MAX_WIDTH, MAX_HEIGHT = 20, 16  # shows whole at 32-pixel tiles


def layout_faults(p: Puzzle) -> list[str]:
    """What spoils a puzzle's look: anything but blank margin outside the
    pusher's area, walls that border no floor, a size beyond the showcase."""
    faults = []
    inside = set(p.cells)
    outside = _margin(p.rows)
    for r, row in enumerate(p.rows, start=1):
        for c, ch in enumerate(row, start=1):
            if ch != "#" and (r, c) not in inside and (r, c) not in outside:
                faults.append(f"{ch!r} at ({r}, {c}) out of the pusher's reach")
            if ch == "#" and not any((r + dr, c + dc) in inside
                                     for dr in (-1, 0, 1) for dc in (-1, 0, 1)):
                faults.append(f"wall at ({r}, {c}) borders no floor")
    if p.width > MAX_WIDTH or p.height > MAX_HEIGHT:
        faults.append(f"{p.width} x {p.height} is larger than {MAX_WIDTH} x {MAX_HEIGHT}")
    return faults


def _margin(rows: list[str]) -> set[tuple[int, int]]:
    """Blank cells open to the space around the drawing."""
    height, width = len(rows), max(len(r) for r in rows)

    def blank(r, c):
        return not (1 <= r <= height and 1 <= c <= len(rows[r - 1])) or rows[r - 1][c - 1] == " "

    seen = {(0, 0)}
    queue = [(0, 0)]
    for r, c in queue:
        for nr, nc in ((r - 1, c), (r + 1, c), (r, c - 1), (r, c + 1)):
            if 0 <= nr <= height + 1 and 0 <= nc <= width + 1 and (nr, nc) not in seen and blank(nr, nc):
                seen.add((nr, nc))
                queue.append((nr, nc))
    return seen


def check_letters(p: Puzzle, letters: str) -> str | None:
    """Replays the letters as the game would; answers what went wrong."""
    _, _, recorded = replay(p, letters)
    if recorded != letters:
        at = next(i for i, (a, b) in enumerate(zip(recorded, letters)) if a != b)
        return f"letter {at} ({letters[at]!r}) plays as {recorded[at]!r}"
    pusher, boxes = p.start, p.start_boxes
    for i, ch in enumerate(letters):
        if boxes == p.goals:
            return f"solved already before letter {i}"
        d = "udlr".index(ch.lower())
        nxt = p.step[pusher][d]
        if ch.isupper():
            boxes = boxes & ~(1 << nxt) | 1 << p.step[nxt][d]
        pusher = nxt
    if boxes != p.goals:
        return "does not end solved"
    return None


def main(argv: list[str]) -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare with the stored list, write nothing")
    args = ap.parse_args(argv)

    names = sorted(n for n in os.listdir(PUZZLES) if n.lower().endswith(".xsb"))
    lines, failed = [], False
    print(f"{'puzzle':32} {'title':24} {'size':>7} {'boxes':>5} {'pushes':>6} {'moves':>5}")
    for name in names:
        path = os.path.join(PUZZLES, name)
        with open(path, "rb") as f:
            raw = f.read()
        puzzle_file = xsb.read(path)
        faults = []
        if xsb.format_file(puzzle_file) != raw:
            faults.append("not stored as the game writes it")
        if not puzzle_file.title or not puzzle_file.author:
            faults.append("title or author missing")
        try:
            p = Puzzle(puzzle_file.rows)
        except PuzzleError as e:
            faults.append(str(e))
            p = None
        letters = None
        if p is not None:
            faults += layout_faults(p)
            letters, states = solver.solve(p)
            if letters is None:
                faults.append(f"no solution found ({states} states)")
            else:
                fault = check_letters(p, letters)
                if fault:
                    faults.append("solution " + fault)
        if faults:
            failed = True
            for fault in faults:
                print(f"{name}: {fault}", file=sys.stderr)
        if letters is not None:
            m = solver.measures(letters)
            size = f"{p.width}x{p.height}"
            print(f"{name:32} {puzzle_file.title[:24]:24} {size:>7} {p.box_count:>5} {m['pushes']:>6} {m['moves']:>5}")
            lines.append(f"{name} {letters}\n")
    text = "".join(lines)

    if args.check:
        try:
            with open(SOLUTIONS, "r", newline="") as f:
                stored = f.read()
        except OSError:
            stored = None
        if stored != text:
            print(f"{SOLUTIONS} is out of date", file=sys.stderr)
            failed = True
    elif not failed:
        with open(SOLUTIONS + ".new", "w", newline="") as f:
            f.write(text)
        os.replace(SOLUTIONS + ".new", SOLUTIONS)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
