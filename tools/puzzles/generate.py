#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reverse-play generator: finds the hardest start positions of a room.

Draw a room as an .xsb file with its destinations; boxes and pusher in the
drawing are ignored (any "$" counts as floor, "*" and "+" as destinations).
Starting from every solved position (all boxes on destinations, the pusher
in any part of the room it can stand in), the generator pulls boxes
breadth-first. A pull is a push played backwards, so the depth at which a
position is first met is exactly the fewest pushes that solve it. The
deepest positions are printed as puzzles, best first by depth and then by
the box changes of their solution.

    generate.py room.xsb [--top N] [--max-states N] [--all-off]
                         [--goals K --tries N --seed S]

--all-off keeps only positions with no box on a destination. With --goals
the drawn destinations are replaced by K destinations chosen at random from
the floor (--cluster: as one patch), N times over; the rooms whose deepest
position lies deepest are kept.
"""

from __future__ import annotations

import argparse
import random
import sys
from collections import deque

from model import Puzzle, bits
import solver
import xsb


def room_puzzle(rows: list[str], need_box: bool = True) -> Puzzle:
    """The room with all boxes on their destinations and a pusher: the drawn
    one, or else one on a floor cell next to the destinations' area."""
    grid = [list(row.replace("$", " ").replace("+", "*").replace(".", "*")) for row in rows]
    if not any("@" in row for row in grid):
        start = _inner_floor(grid)
        if start is None:
            raise SystemExit("room needs a pusher or destinations to show its inside")
        grid[start[0]][start[1]] = "@"
    return Puzzle(["".join(row) for row in grid], need_box)


def _inner_floor(grid):
    """A floor cell connected to a destination through non-wall cells."""
    h = len(grid)
    seen = set()
    queue = deque((r, c) for r in range(h) for c in range(len(grid[r])) if grid[r][c] == "*")
    seen.update(queue)
    while queue:
        r, c = queue.popleft()
        if grid[r][c] == " ":
            return r, c
        for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nr, nc = r + dr, c + dc
            if 0 <= nr < h and 0 <= nc < len(grid[nr]) and (nr, nc) not in seen and grid[nr][nc] != "#":
                seen.add((nr, nc))
                queue.append((nr, nc))
    return None


def region(p: Puzzle, cell: int, boxes: int) -> list[int]:
    seen = {cell}
    queue = [cell]
    for i in queue:
        for d in range(4):
            j = p.step[i][d]
            if j >= 0 and j not in seen and not boxes >> j & 1:
                seen.add(j)
                queue.append(j)
    return queue


def solved_states(p: Puzzle) -> list[tuple[int, int]]:
    boxes = p.goals
    states, covered = [], set()
    for cell in range(p.n):
        if boxes >> cell & 1 or cell in covered:
            continue
        cells = region(p, cell, boxes)
        covered.update(cells)
        states.append((min(cells), boxes))
    return states


def reverse_search(p: Puzzle, max_states: int):
    """Depth of every position reachable by pulls: (region key, boxes) -> pushes."""
    depth = {}
    frontier = solved_states(p)
    for s in frontier:
        depth[s] = 0
    level = 0
    while frontier and len(depth) < max_states:
        level += 1
        nxt = []
        for key, boxes in frontier:
            cells = region(p, key, boxes)
            for pusher in cells:
                for d in range(4):
                    b = p.step[pusher][d]
                    if b < 0 or not boxes >> b & 1:
                        continue
                    back = p.step[pusher][d ^ 1]
                    if back < 0 or boxes >> back & 1 or not p.can_push[back][d]:
                        continue
                    new_boxes = boxes & ~(1 << b) | 1 << pusher
                    new_key = min(region(p, back, new_boxes))
                    state = (new_key, new_boxes)
                    if state not in depth:
                        depth[state] = level
                        nxt.append(state)
        frontier = nxt
    return depth, level - (0 if frontier else 1)


def main(argv: list[str]) -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("room")
    ap.add_argument("--top", type=int, default=5)
    ap.add_argument("--max-states", type=int, default=3_000_000)
    ap.add_argument("--all-off", action="store_true")
    ap.add_argument("--goals", type=int, default=0)
    ap.add_argument("--tries", type=int, default=20)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--cluster", action="store_true", help="random destinations side by side")
    args = ap.parse_args(argv)

    drawn = room_puzzle(xsb.read(args.room).rows, need_box=not args.goals)
    rooms = [drawn]
    if args.goals:
        rng = random.Random(args.seed)
        rooms = [with_random_goals(drawn, args.goals, rng, args.cluster) for _ in range(args.tries)]
    rated = []
    for p in rooms:
        rated.extend(deepest_positions(p, args))
    rated.sort(key=lambda t: (-t[0], -t[1], -t[2]))
    for d, changes, moves, rows, letters in rated[: args.top]:
        print(f"-- {d} pushes, {changes} box changes, {moves} moves")
        print("\n".join(rows))
        print(letters)
    return 0


def with_random_goals(p: Puzzle, count: int, rng: random.Random, cluster: bool) -> Puzzle:
    grid = [list(row.replace("*", " ").replace("@", " ")) for row in p.text()]
    if cluster:
        # Destinations grown as one patch, like a storage corner of the
        # room. Open cells are preferred: a patch filling a corridor leaves
        # the boxes nowhere to come from.
        def openness(cell):
            return sum(1 for d in range(4) if p.step[p.index[cell]][d] >= 0)

        chosen = [rng.choice([cell for cell in p.cells if openness(cell) >= 3] or p.cells)]
        while len(chosen) < count:
            border = {(r + dr, c + dc) for r, c in chosen for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1))}
            border = [cell for cell in border if cell in p.index and cell not in chosen]
            if not border:
                break
            chosen.append(rng.choices(border, [openness(cell) ** 2 for cell in border])[0])
    else:
        chosen = rng.sample(p.cells, count)
    for r, c in chosen:
        grid[r - 1][c - 1] = "."
    return room_puzzle(["".join(row) for row in grid])


def deepest_positions(p: Puzzle, args) -> list:
    depth, deepest = reverse_search(p, args.max_states)
    candidates = [(d, s) for s, d in depth.items() if not (args.all_off and s[1] & p.goals)]
    candidates.sort(key=lambda t: -t[0])
    rated = []
    for d, (key, boxes) in candidates[:30]:
        start = _start_cell(p, key, boxes)
        rows = p.text(boxes, start)
        q = Puzzle(rows)
        letters, _ = solver.solve(q)
        if letters is None:
            continue
        rated.append((d, solver.box_changes(q, letters), len(letters), rows, letters))
    return rated


def _start_cell(p: Puzzle, key: int, boxes: int) -> int:
    """A start cell in the region: the one farthest from every box, so the
    pusher starts in the open rather than pressed against a box."""
    cells = region(p, key, boxes)
    box_cells = [p.cells[b] for b in bits(boxes)]

    def spacing(i):
        r, c = p.cells[i]
        return min(abs(r - br) + abs(c - bc) for br, bc in box_cells), -i

    return max(cells, key=spacing)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
