# SPDX-License-Identifier: GPL-3.0-or-later
"""Board model of the puzzle tools: the game's cell rules in Python.

A puzzle is kept as its rows of cell characters. For the searches the floor
cells (everything the pusher or a box may ever stand on) are numbered 0..n-1
so that a set of boxes is a plain int bit mask, cheap to hash and compare.

The step rules follow the game exactly, including the limits of the playable
area: rows and columns 1..48 of the board, no step out of it and no push from
its second row or column towards its edge. Puzzles are placed from row 1 and
column 1, as the game's reader places them.
"""

from __future__ import annotations

from collections import deque

LAST_CELL = 48  # the playable area is rows and columns 1..48

# Letter, row delta, column delta.
DIRECTIONS = (("u", -1, 0), ("d", 1, 0), ("l", 0, -1), ("r", 0, 1))
DELTA = {letter: (dr, dc) for letter, dr, dc in DIRECTIONS}


class PuzzleError(ValueError):
    pass


class Puzzle:
    """Static layout (walls, floor, destinations) plus the start position."""

    def __init__(self, rows: list[str], need_box: bool = True):
        rows = [row.rstrip() for row in rows]
        while rows and not rows[0]:
            rows.pop(0)
        while rows and not rows[-1]:
            rows.pop()
        if not rows:
            raise PuzzleError("empty puzzle")
        if len(rows) > LAST_CELL or max(len(r) for r in rows) > LAST_CELL:
            raise PuzzleError("puzzle larger than 48 x 48")
        if any(not r for r in rows):
            raise PuzzleError("empty row inside the puzzle (the game's writer would drop it)")
        if all(r[0] == " " for r in rows):
            raise PuzzleError("puzzle does not start in the first column")
        self.rows = rows
        self.height = len(rows)
        self.width = max(len(r) for r in rows)

        pushers, boxes, goals = [], [], []
        open_cells = []
        for r, row in enumerate(rows, start=1):
            for c, ch in enumerate(row, start=1):
                if ch not in " #.$*@+":
                    raise PuzzleError(f"unknown cell character {ch!r}")
                if ch in "@+":
                    pushers.append((r, c))
                if ch in "$*":
                    boxes.append((r, c))
                if ch in ".*+":
                    goals.append((r, c))
                if ch != "#":
                    open_cells.append((r, c))
        if len(pushers) != 1:
            raise PuzzleError("a puzzle needs exactly one pusher")
        if len(boxes) != len(goals):
            raise PuzzleError("boxes and destinations differ in number")
        if need_box and not boxes:
            raise PuzzleError("a puzzle needs at least one box")

        # Only cells the pusher can reach from the start when all boxes are
        # thought away matter; space outside the walls is left out.
        start = pushers[0]
        open_set = set(open_cells)
        seen = {start}
        queue = deque([start])
        while queue:
            r, c = queue.popleft()
            for _, dr, dc in DIRECTIONS:
                nxt = (r + dr, c + dc)
                if nxt in open_set and nxt not in seen:
                    seen.add(nxt)
                    queue.append(nxt)
        for b in boxes:
            if b not in seen:
                raise PuzzleError(f"box at {b} lies outside the pusher's area")
        # A neighbour past the end of a row, or above or below the drawing,
        # is blank space the pusher would walk out into.
        def drawn(r, c):
            return 1 <= r <= len(rows) and 1 <= c <= len(rows[r - 1])

        if any(not drawn(r + dr, c + dc) for r, c in seen for _, dr, dc in DIRECTIONS):
            raise PuzzleError("the pusher's area is not closed by walls")

        self.cells = sorted(seen)
        self.index = {cell: i for i, cell in enumerate(self.cells)}
        n = len(self.cells)
        self.n = n
        # step[i][d]: the cell one step in direction d, or -1.
        # can_step / can_push mirror the playable-area limits of the game.
        self.step = [[-1] * 4 for _ in range(n)]
        self.can_push = [[False] * 4 for _ in range(n)]
        for i, (r, c) in enumerate(self.cells):
            for d, (_, dr, dc) in enumerate(DIRECTIONS):
                nr, nc = r + dr, c + dc
                if not (1 <= nr <= LAST_CELL and 1 <= nc <= LAST_CELL):
                    continue
                j = self.index.get((nr, nc), -1)
                self.step[i][d] = j
                # No push from the second row/column towards the edge.
                self.can_push[i][d] = 1 <= nr + dr <= LAST_CELL and 1 <= nc + dc <= LAST_CELL
        self.start = self.index[start]
        self.start_boxes = mask_of(self.index[b] for b in boxes)
        self.goals = mask_of(self.index[g] for g in goals)
        self.goal_list = [self.index[g] for g in goals]
        self.box_count = len(boxes)
        self.dead = self._dead_cells()

    def _dead_cells(self) -> int:
        """Cells from which a lone box can reach no destination: a box pushed
        there can never be placed. Found by pulling boxes back from every
        destination."""
        live = set(self.goal_list)
        queue = deque(self.goal_list)
        while queue:
            b = queue.popleft()
            for d in range(4):
                # A pull to the side d: the box came from b's neighbour in d,
                # pushed by a pusher standing two cells away in d.
                prev = self.step[b][d]
                if prev < 0:
                    continue
                pusher = self.step[prev][d]
                if pusher < 0 or not self.can_push[pusher][d ^ 1]:
                    continue
                if prev not in live:
                    live.add(prev)
                    queue.append(prev)
        return mask_of(i for i in range(self.n) if i not in live)

    def text(self, boxes: int | None = None, pusher: int | None = None) -> list[str]:
        """Rows with the given boxes and pusher in place of the start ones."""
        if boxes is None:
            boxes = self.start_boxes
        if pusher is None:
            pusher = self.start
        grid = [list(row.ljust(self.width)) for row in self.rows]
        for i, (r, c) in enumerate(self.cells):
            goal = bool(self.goals >> i & 1)
            if boxes >> i & 1:
                ch = "*" if goal else "$"
            elif i == pusher:
                ch = "+" if goal else "@"
            else:
                ch = "." if goal else " "
            grid[r - 1][c - 1] = ch
        return ["".join(row).rstrip() for row in grid]


def mask_of(indices) -> int:
    m = 0
    for i in indices:
        m |= 1 << i
    return m


def bits(mask: int):
    while mask:
        low = mask & -mask
        yield low.bit_length() - 1
        mask ^= low


def reach(p: Puzzle, pusher: int, boxes: int) -> dict[int, tuple[int, int]]:
    """Cells the pusher can walk to: cell -> (previous cell, direction)."""
    step = p.step
    seen = {pusher: (-1, -1)}
    queue = deque([pusher])
    while queue:
        i = queue.popleft()
        for d in range(4):
            j = step[i][d]
            if j >= 0 and j not in seen and not boxes >> j & 1:
                seen[j] = (i, d)
                queue.append(j)
    return seen


def walk_letters(came: dict[int, tuple[int, int]], target: int) -> str:
    letters = []
    while came[target][0] >= 0:
        prev, d = came[target]
        letters.append(DIRECTIONS[d][0])
        target = prev
    return "".join(reversed(letters))


def replay(p: Puzzle, moves: str) -> tuple[int, int, str]:
    """Plays letters by the game's step rules, as a player pressing the
    arrow of each letter would. Answers the final pusher, boxes and the
    letters the game records (walk or push), with "f" for a blocked step."""
    pusher, boxes = p.start, p.start_boxes
    recorded = []
    for letter in moves:
        d = "udlr".index(letter.lower())
        nxt = p.step[pusher][d]
        if nxt < 0:
            recorded.append("f")
            continue
        if not boxes >> nxt & 1:
            pusher = nxt
            recorded.append(letter.lower())
            continue
        beyond = p.step[nxt][d]
        if beyond < 0 or boxes >> beyond & 1 or not p.can_push[pusher][d]:
            recorded.append("f")
            continue
        boxes = boxes & ~(1 << nxt) | 1 << beyond
        pusher = nxt
        recorded.append(letter.upper())
    return pusher, boxes, "".join(recorded)
