#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the solver benchmark's puzzles: graded classes from a few boxes in
small rooms to fifteen and more in large rooms and mazes.

A depot is a hall with a store room behind a wall with a single door, the
destinations inside the store: the goal room the solver's macro is for.

Each puzzle starts as a solved position (every box on its destination) in a
room or maze drawn at random; then the pusher pulls boxes backwards, at
random with a liking for going on with the same box, for a number of pulls
that grows with the class. Pulls are pushes played in reverse, so the pushes
back along them solve the puzzle: every puzzle is solvable by construction,
and the number of pulls is an upper bound on its fewest pushes.

The generator is deterministic: the same seed gives the same bytes.

    graded.py [--out bench/puzzles]
"""

from __future__ import annotations

import argparse
import os
import random
from collections import deque

import xsb

# name, kind, width, height, boxes, obstacles, pulls, puzzles
CLASSES = (
    ("a_small", "room", 8, 7, 3, 4, 80, 8),
    ("b_medium", "room", 10, 9, 5, 8, 200, 8),
    ("c_large", "room", 14, 11, 8, 16, 400, 8),
    ("d_maze", "maze", 17, 13, 6, 0, 400, 8),
    ("e_hall", "room", 20, 15, 15, 26, 900, 6),
    ("f_warren", "maze", 23, 17, 15, 0, 1200, 6),
    ("g_depot", "depot", 22, 14, 14, 18, 1800, 6),
)

STORE_WIDTH = 4  # columns of a depot's store room

STEPS = ((-1, 0), (1, 0), (0, -1), (0, 1))


def reachable(floor: set, boxes: set, start) -> set:
    seen = {start}
    queue = deque([start])
    while queue:
        r, c = queue.popleft()
        for dr, dc in STEPS:
            n = (r + dr, c + dc)
            if n in floor and n not in boxes and n not in seen:
                seen.add(n)
                queue.append(n)
    return seen


def connected(floor: set) -> bool:
    return bool(floor) and len(reachable(floor, set(), next(iter(floor)))) == len(floor)


def room(rng: random.Random, width: int, height: int, obstacles: int) -> set:
    """A rectangle of floor with wall blocks and short wall pieces inside
    that never cut the floor apart."""
    floor = {(r, c) for r in range(1, height - 1) for c in range(1, width - 1)}
    placed = tries = 0
    while placed < obstacles and tries < obstacles * 50:
        tries += 1
        r, c = rng.randrange(1, height - 1), rng.randrange(1, width - 1)
        piece = [(r, c)]
        if rng.random() < 0.5:
            dr, dc = rng.choice(STEPS)
            piece.append((r + dr, c + dc))
        if not all(p in floor for p in piece):
            continue
        rest = floor - set(piece)
        # Keep rooms open: no floor cell left with a single way out.
        if connected(rest) and all(
            sum((r2 + dr, c2 + dc) in rest for dr, dc in STEPS) >= 2 for r2, c2 in rest
        ):
            floor = rest
            placed += 1
    return floor


def maze(rng: random.Random, width: int, height: int) -> set:
    """Corridors of a random spanning maze, with some extra openings for
    loops and a few small rooms."""
    cells = [(r, c) for r in range(1, height - 1, 2) for c in range(1, width - 1, 2)]
    floor = set()
    start = rng.choice(cells)
    stack, seen = [start], {start}
    floor.add(start)
    while stack:
        r, c = stack[-1]
        options = [(r + 2 * dr, c + 2 * dc, dr, dc) for dr, dc in STEPS
                   if (r + 2 * dr, c + 2 * dc) in set(cells) and (r + 2 * dr, c + 2 * dc) not in seen]
        if not options:
            stack.pop()
            continue
        nr, nc, dr, dc = rng.choice(options)
        floor.add((r + dr, c + dc))
        floor.add((nr, nc))
        seen.add((nr, nc))
        stack.append((nr, nc))
    inner = [(r, c) for r in range(1, height - 1) for c in range(1, width - 1) if (r, c) not in floor]
    rng.shuffle(inner)
    for r, c in inner[: len(inner) // 6]:
        floor.add((r, c))
    for _ in range(3):
        r, c = rng.randrange(1, height - 3), rng.randrange(1, width - 3)
        floor |= {(r + a, c + b) for a in range(3) for b in range(3)}
    return floor


def depot(rng: random.Random, width: int, height: int, obstacles: int):
    """A hall with a store room along its right side behind a wall with one
    door; answers the floor and the store's cells."""
    while True:
        floor = room(rng, width, height, obstacles)
        wall = width - 2 - STORE_WIDTH
        door = rng.randrange(2, height - 2)
        store = {(r, c) for r in range(1, height - 1) for c in range(wall + 1, width - 1)}
        floor = {(r, c) for r, c in floor if c < wall} | store | {(door, wall)}
        if connected(floor):
            return floor, store


def scatter(rng: random.Random, floor: set, goals: list, pulls: int, outward_liked: bool = False):
    """Pulls the boxes off their destinations; answers the boxes and the
    pusher of the start position. With outward_liked, pulls that take a box
    farther from the destinations are preferred, so that a store behind a
    narrow door empties too (the other classes draw as they always did)."""
    boxes = set(goals)
    free = sorted(floor - boxes)
    pusher = rng.choice(free)
    last = None
    # Walking distance from the destinations.
    away = {cell: None for cell in floor}
    queue = deque(goals)
    for cell in goals:
        away[cell] = 0
    while queue:
        r, c = queue.popleft()
        for dr, dc in STEPS:
            n = (r + dr, c + dc)
            if n in floor and away[n] is None:
                away[n] = away[(r, c)] + 1
                queue.append(n)
    for _ in range(pulls):
        region = reachable(floor, boxes, pusher)
        moves = []
        for p in region:
            for dr, dc in STEPS:
                box = (p[0] + dr, p[1] + dc)
                back = (p[0] - dr, p[1] - dc)
                if box in boxes and back in floor and back not in boxes:
                    moves.append((p, box, back))
        if not moves:
            break
        same = [m for m in moves if m[1] == last]
        outward = [m for m in moves if away[m[0]] > away[m[1]]]
        if same and rng.random() < 0.75:
            p, box, back = rng.choice(same)
        elif outward_liked and outward and rng.random() < 0.5:
            p, box, back = rng.choice(outward)
        else:
            p, box, back = rng.choice(moves)
        boxes.remove(box)
        boxes.add(p)
        pusher = back
        last = p
    # The pusher may stand anywhere it can walk to from where it stopped.
    pusher = rng.choice(sorted(reachable(floor, boxes, pusher)))
    return boxes, pusher


def draw(floor: set, goals: list, boxes: set, pusher) -> list:
    rows_used = [r for r, _ in floor]
    cols_used = [c for _, c in floor]
    top, bottom = min(rows_used) - 1, max(rows_used) + 1
    left, right = min(cols_used) - 1, max(cols_used) + 1
    goal_set = set(goals)
    rows = []
    for r in range(top, bottom + 1):
        line = ""
        for c in range(left, right + 1):
            cell = (r, c)
            if cell not in floor:
                near = any((r + a, c + b) in floor for a in (-1, 0, 1) for b in (-1, 0, 1))
                line += "#" if near else " "
            elif cell == pusher:
                line += "+" if cell in goal_set else "@"
            elif cell in boxes:
                line += "*" if cell in goal_set else "$"
            else:
                line += "." if cell in goal_set else " "
        rows.append(line.rstrip())
    return rows


def make(rng: random.Random, kind: str, width: int, height: int, box_count: int, obstacles: int, pulls: int):
    while True:
        store = None
        if kind == "depot":
            floor, store = depot(rng, width, height, obstacles)
        else:
            floor = room(rng, width, height, obstacles) if kind == "room" else maze(rng, width, height)
        cells = sorted(floor)
        if store is not None:
            # The destinations fill the store from its back wall.
            goals = sorted(store, key=lambda cell: (-cell[1], cell[0]))
            goals = sorted(goals[: box_count * 2], key=lambda cell: rng.random())[:box_count]
        elif rng.random() < 0.5:
            # Destinations together in one store, as drawn puzzles often have them.
            seed = rng.choice(cells)
            goals, queue = [seed], deque([seed])
            while queue and len(goals) < box_count:
                r, c = queue.popleft()
                for dr, dc in rng.sample(STEPS, 4):
                    n = (r + dr, c + dc)
                    if n in floor and n not in goals and len(goals) < box_count:
                        goals.append(n)
                        queue.append(n)
        else:
            goals = rng.sample(cells, box_count)
        if len(goals) < box_count:
            continue
        boxes, pusher = scatter(rng, floor, goals, pulls, outward_liked=store is not None)
        if len(boxes - set(goals)) >= max(1, box_count - 1):
            return draw(floor, goals, boxes, pusher)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join("bench", "puzzles"))
    args = parser.parse_args()
    for index, (name, kind, width, height, boxes, obstacles, pulls, count) in enumerate(CLASSES):
        rng = random.Random(1000 + index)
        folder = os.path.join(args.out, name)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".xsb"):
                os.remove(os.path.join(folder, old))
        for number in range(1, count + 1):
            rows = make(rng, kind, width, height, boxes, obstacles, pulls)
            title = f"{name} {number}"
            xsb.write(os.path.join(folder, f"{name}_{number:02d}.xsb"),
                      xsb.PuzzleFile(rows=rows, title=title, author="Kistrel generator"))
        print(f"{name}: {count} puzzles, {boxes} boxes, {kind} {width} x {height}")


if __name__ == "__main__":
    main()
