#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds a solution with the fewest pushes, and among those the fewest moves.

A* over states (exact pusher cell, box set): each edge is a walk to a box
followed by one push, costing (1 push, walk + 1 moves); costs compare
pushes first. The estimate is the sum over boxes of the pushes each would
need alone to reach its nearest destination, which never overestimates and
changes by at most one per push, so the first solved state taken from the
queue is optimal. Boxes pushed onto dead cells or frozen in a 2 x 2 block
off their destinations are dropped at once.

    solver.py puzzle.xsb [...]      prints pushes, moves and the solution
"""

from __future__ import annotations

import heapq
import itertools
import sys
from collections import deque

from model import DIRECTIONS, Puzzle, bits, reach, walk_letters
import xsb


def box_distances(p: Puzzle) -> list[int]:
    """Pushes a lone box needs from each cell to its nearest destination."""
    inf = 1 << 30
    dist = [inf] * p.n
    queue = deque()
    for g in p.goal_list:
        dist[g] = 0
        queue.append(g)
    while queue:
        b = queue.popleft()
        for d in range(4):
            prev = p.step[b][d]
            if prev < 0:
                continue
            pusher = p.step[prev][d]
            if pusher < 0 or not p.can_push[pusher][d ^ 1]:
                continue
            if dist[prev] > dist[b] + 1:
                dist[prev] = dist[b] + 1
                queue.append(prev)
    return dist


class Freeze:
    """The 2 x 2 test: four cells, each a wall or a box, with a box off its
    destination among them, can never move again."""

    def __init__(self, p: Puzzle):
        self.p = p
        self.squares: list[list[tuple[int, ...]]] = []
        for r, c in p.cells:
            squares = []
            for dr in (-1, 0):
                for dc in (-1, 0):
                    cells = [(r + dr + a, c + dc + b) for a in (0, 1) for b in (0, 1)]
                    squares.append(tuple(p.index.get(cell, -1) for cell in cells))
            self.squares.append(squares)

    def stuck(self, moved: int, boxes: int) -> bool:
        goals = self.p.goals
        for square in self.squares[moved]:
            off_goal = False
            for i in square:
                if i < 0:
                    continue
                if not boxes >> i & 1:
                    break
                if not goals >> i & 1:
                    off_goal = True
            else:
                if off_goal:
                    return True
        return False


def solve(p: Puzzle, limit: int = 5_000_000):
    """Answers (letters, expanded states), or (None, expanded) when the
    puzzle has no solution or the search passed the state limit."""
    dist = box_distances(p)
    freeze = Freeze(p)
    dead = p.dead

    def estimate(boxes: int) -> int:
        return sum(dist[b] for b in bits(boxes))

    start = (p.start, p.start_boxes)
    if p.start_boxes & dead:
        return None, 0
    best = {start: (0, 0)}
    parent: dict[tuple[int, int], tuple[tuple[int, int], int, int]] = {}
    counter = itertools.count()
    heap = [(estimate(p.start_boxes), 0, next(counter), start, 0)]
    expanded = 0
    while heap:
        _, moves, _, state, pushes = heapq.heappop(heap)
        if best[state] != (pushes, moves):
            continue
        pusher, boxes = state
        if boxes == p.goals:
            return _letters(p, parent, state), expanded
        expanded += 1
        if expanded > limit:
            return None, expanded
        came = reach(p, pusher, boxes)
        walk_length = {cell: 0 for cell in came}
        for cell in came:  # BFS order: parents come before children
            prev = came[cell][0]
            if prev >= 0:
                walk_length[cell] = walk_length[prev] + 1
        for b in bits(boxes):
            for d in range(4):
                behind = p.step[b][d ^ 1]
                if behind < 0 or behind not in came or not p.can_push[behind][d]:
                    continue
                target = p.step[b][d]
                if target < 0 or boxes >> target & 1 or dead >> target & 1:
                    continue
                new_boxes = boxes & ~(1 << b) | 1 << target
                if freeze.stuck(target, new_boxes):
                    continue
                new_state = (b, new_boxes)
                cost = (pushes + 1, moves + walk_length[behind] + 1)
                old = best.get(new_state)
                if old is not None and old <= cost:
                    continue
                best[new_state] = cost
                parent[new_state] = (state, behind, d)
                heapq.heappush(heap, (cost[0] + estimate(new_boxes), cost[1], next(counter), new_state, cost[0]))
    return None, expanded


def _letters(p: Puzzle, parent, state) -> str:
    chain = []
    while state in parent:
        prev, behind, d = parent[state]
        chain.append((prev, behind, d))
        state = prev
    out = []
    for (pusher, boxes), behind, d in reversed(chain):
        out.append(walk_letters(reach(p, pusher, boxes), behind))
        out.append(DIRECTIONS[d][0].upper())
    return "".join(out)


def measures(letters: str) -> dict[str, int]:
    """Moves, pushes and push lines as the game counts them."""
    pushes = sum(ch.isupper() for ch in letters)
    lines = sum(1 for i, ch in enumerate(letters) if ch.isupper() and (i == 0 or letters[i - 1] != ch))
    return {"moves": len(letters), "pushes": pushes, "lines": lines}


def box_changes(p: Puzzle, letters: str) -> int:
    """Runs of pushes that move one and the same box."""
    pusher, boxes = p.start, p.start_boxes
    changes, last_box = 0, None
    for ch in letters:
        d = "udlr".index(ch.lower())
        nxt = p.step[pusher][d]
        if ch.isupper():
            if nxt != last_box:
                changes += 1
            target = p.step[nxt][d]
            boxes = boxes & ~(1 << nxt) | 1 << target
            last_box = target
        pusher = nxt
    return changes


def main(argv: list[str]) -> int:
    if not argv:
        print(__doc__)
        return 2
    status = 0
    for path in argv:
        puzzle_file = xsb.read(path)
        p = Puzzle(puzzle_file.rows)
        letters, expanded = solve(p)
        if letters is None:
            print(f"{path}: no solution found ({expanded} states)")
            status = 1
            continue
        m = measures(letters)
        print(f"{path}: {p.box_count} boxes, {m['pushes']} pushes, {m['moves']} moves, "
              f"{m['lines']} lines, {box_changes(p, letters)} box changes, {expanded} states")
        print(letters)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
