#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Rates puzzles: how much of the position space the player can get lost in.

For each puzzle: the pushes and moves of the best solution, the positions
the player can reach by pushes, how many of those can still be solved, and,
along the best solution, at how many steps a push was on offer that would
have ruined the game (a trap).

    rate.py puzzle.xsb [...]
"""

from __future__ import annotations

import sys

from model import Puzzle, bits
import generate
import solver
import xsb


def forward_positions(p: Puzzle, limit: int = 2_000_000):
    """(region key, boxes) of every position reachable by pushes."""
    start = (min(generate.region(p, p.start, p.start_boxes)), p.start_boxes)
    seen = {start}
    queue = [start]
    for key, boxes in queue:
        for state in successors(p, key, boxes):
            if state not in seen:
                seen.add(state)
                queue.append(state)
                if len(seen) >= limit:
                    return seen
    return seen


def successors(p: Puzzle, key: int, boxes: int):
    cells = set(generate.region(p, key, boxes))
    for b in bits(boxes):
        for d in range(4):
            behind = p.step[b][d ^ 1]
            target = p.step[b][d]
            if behind in cells and target >= 0 and not boxes >> target & 1 and p.can_push[behind][d]:
                new_boxes = boxes & ~(1 << b) | 1 << target
                yield min(generate.region(p, b, new_boxes)), new_boxes


def rate(path: str) -> str:
    f = xsb.read(path)
    p = Puzzle(f.rows)
    letters, _ = solver.solve(p)
    if letters is None:
        return f"{path}: unsolved"
    solvable, _ = generate.reverse_search(p, 5_000_000)
    reachable = forward_positions(p)
    good = sum(1 for s in reachable if s in solvable)
    # Walk the solution and count positions where a ruinous push was open.
    traps = 0
    pusher, boxes = p.start, p.start_boxes
    for ch in letters:
        d = "udlr".index(ch.lower())
        if ch.isupper():
            key = min(generate.region(p, pusher, boxes))
            if any(s not in solvable for s in successors(p, key, boxes)):
                traps += 1
            nxt = p.step[pusher][d]
            boxes = boxes & ~(1 << nxt) | 1 << p.step[nxt][d]
        pusher = p.step[pusher][d]
    m = solver.measures(letters)
    return (f"{path}: '{f.title}' {p.box_count} boxes, {m['pushes']} pushes, {m['moves']} moves, "
            f"{solver.box_changes(p, letters)} box changes; {len(reachable)} positions, "
            f"{good} solvable; traps on {traps} of {m['pushes']} pushes")


def main(argv: list[str]) -> int:
    for path in argv:
        print(rate(path))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
