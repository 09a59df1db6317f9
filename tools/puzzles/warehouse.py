#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the solver benchmark's hard class: bench/puzzles/h_warehouse/,
puzzles drawn in the style players publish, and a proof that each can be
solved.

A warehouse is a handful of rooms on a grid, some with pillars, joined by
corridors one cell wide (a tree of them, sometimes with a loop), and one or
two stores: rooms at the end of a single corridor whose floor is mostly
destinations, packed from the back. A store must be filled in a good order:
a box put down near its entrance too early shuts the cells behind it.

Each puzzle is made backwards from the solved position. The boxes leave
their stores one at a time: a box may leave only when it can be pulled out
while the others still stand, so the order in which they leave, read
backwards, is an order in which the stores can be packed. Each box is pulled
along the fewest pulls to a cell picked far off in another room or
corridor, with the boxes already out standing in the way. Pulls are pushes
played backwards, so pushing the boxes back, the last one out first, solves
the puzzle; the letters of that solution (the pusher taking the shortest
walk before each push) are checked by the game's step rules and written to
bench/puzzles/h_warehouse/solutions.txt, one line per puzzle: file name, a
space, the letters. Their pushes are an upper bound of each puzzle's fewest.

The generator is deterministic: the same seed gives the same bytes.

    warehouse.py [--out bench/puzzles] [--count 48]
"""

from __future__ import annotations

import argparse
import os
import random
from collections import deque

import graded
import model
import xsb

STEPS = ((-1, 0), (1, 0), (0, -1), (0, 1))  # the game's order: up, down, left, right
LETTERS = "udlr"
NAME = "h_warehouse"
PUSHES = (150, 600)  # the solution's pushes must lie in this range


class Layout:
    """Floor cells of rooms and corridors, the stores and their entrances."""

    def __init__(self):
        self.floor: set = set()
        self.rooms: list[set] = []
        self.stores: list[int] = []  # indices into rooms
        self.doors: list[tuple] = []  # the cell outside each store that leads in
        self.corridors: set = set()


def carve_room(layout: Layout, top: int, left: int, height: int, width: int) -> set:
    cells = {(r, c) for r in range(top, top + height) for c in range(left, left + width)}
    layout.floor |= cells
    layout.rooms.append(cells)
    return cells


def bounds(room: set) -> tuple:
    rows = [r for r, _ in room]
    cols = [c for _, c in room]
    return min(rows), max(rows), min(cols), max(cols)


def carve(layout: Layout, cells) -> None:
    for cell in cells:
        if cell not in layout.floor:
            layout.corridors.add(cell)
            layout.floor.add(cell)


def carve_corridor(layout: Layout, a: set, b: set, across: bool, inner: tuple, rng: random.Random) -> None:
    """A corridor one cell wide between two neighbouring rooms, b to the
    right of a (across) or below it. Straight where the rooms face each
    other; else it turns twice, and each turn gets floor enough for a box
    to be pushed round it. A room marked inner (a store) is entered away
    from its corners: a box pushed in along a wall could never leave it."""
    if not across:
        # Rows and columns swapped: the same drawing turned a quarter.
        flip = lambda cells: {(c, r) for r, c in cells}
        swapped = Layout()
        swapped.floor = flip(layout.floor)
        carve_corridor(swapped, flip(a), flip(b), True, inner, rng)
        carve(layout, flip(swapped.floor - flip(layout.floor)))
        return
    ta, ba, la, ra = bounds(a)
    tb, bb, lb, rb = bounds(b)
    if inner[0]:
        ta, ba = ta + 1, ba - 1
    if inner[1]:
        tb, bb = tb + 1, bb - 1
    low, high = max(ta, tb), min(ba, bb)
    if low <= high:
        row = rng.randint(low, high)
        carve(layout, ((row, c) for c in range(ra + 1, lb)))
        return
    start, end = rng.randint(ta, ba), rng.randint(tb, bb)
    middle = (ra + 1 + lb - 1) // 2
    path = [(start, c) for c in range(ra + 1, middle + 1)]
    step = 1 if end > start else -1
    path += [(r, middle) for r in range(start, end + step, step)]
    path += [(end, c) for c in range(middle, lb)]
    carve(layout, path)
    # A box turns where the pusher can step round it: two squares of floor
    # meeting at the turn, one for each way through.
    for r, c in ((start, middle), (end, middle)):
        carve(layout, {(r - step, c - 1), (r - step, c), (r, c - 1), (r, c + 1), (r + step, c), (r + step, c + 1)})


def make_layout(rng: random.Random, grid_rows: int, grid_cols: int, store_goals: list[int]):
    """Rooms on a grid of slots joined by corridors; rooms at the ends of the
    corridor tree become the stores, sized for their destinations. Answers
    the layout and each store's destinations, or None when the draw fails."""
    layout = Layout()
    slot_h, slot_w = 8, 9  # room and walls fit: at most 6 x 7 inside
    keys = [(gr, gc) for gr in range(grid_rows) for gc in range(grid_cols)]
    # A random spanning tree of the grid.
    joined = {rng.choice(keys)}
    links = []
    while len(joined) < len(keys):
        options = [(a, b) for a in joined for b in keys if b not in joined
                   and abs(a[0] - b[0]) + abs(a[1] - b[1]) == 1]
        a, b = rng.choice(options)
        links.append((a, b))
        joined.add(b)
    degree = {k: sum(k in link for link in links) for k in keys}
    leaves = [k for k in keys if degree[k] == 1]
    rng.shuffle(leaves)
    if len(leaves) < len(store_goals):
        return None
    store_of = dict(zip(leaves, store_goals))
    # Now and then a loop: one more corridor between two rooms that are no
    # store.
    extra = [(a, b) for a in keys for b in keys if a < b and abs(a[0] - b[0]) + abs(a[1] - b[1]) == 1
             and (a, b) not in links and (b, a) not in links and a not in store_of and b not in store_of]
    if extra and rng.random() < 0.4:
        links.append(rng.choice(extra))

    rooms = {}
    for key in keys:
        if key in store_of:
            # Room to move: a store packed too tightly cannot be emptied.
            area = store_of[key] * 7 // 5 + 2
            height = rng.randint(max(3, -(-area // 7)), 6)
            width = max(3, -(-area // height))
            if width > 7:
                return None
        else:
            height, width = rng.randint(3, 5), rng.randint(4, 6)
            if sum(store_goals) > 20:
                height, width = height + 1, width + 1
        top = 2 + key[0] * slot_h + rng.randint(0, slot_h - height - 2)
        left = 2 + key[1] * slot_w + rng.randint(0, slot_w - width - 2)
        rooms[key] = carve_room(layout, top, left, height, width)
        if key in store_of:
            layout.stores.append(len(layout.rooms) - 1)
    for a, b in links:
        a, b = min(a, b), max(a, b)
        carve_corridor(layout, rooms[a], rooms[b], a[0] == b[0], (a in store_of, b in store_of), rng)

    # Each store: one way in, its destinations packed from the cells that
    # lie farthest from it.
    goals_of_stores = []
    for key in store_of:
        room = rooms[key]
        entrance = [cell for cell in layout.floor - room
                    if any((cell[0] + dr, cell[1] + dc) in room for dr, dc in STEPS)]
        if len(entrance) != 1:
            return None
        door = entrance[0]
        layout.doors.append(door)
        by_distance = sorted(room, key=lambda cell: (-(abs(cell[0] - door[0]) + abs(cell[1] - door[1])),
                                                     rng.random()))
        goals_of_stores.append(by_distance[:store_of[key]])
    # Pillars in the other rooms, never next to a wall (no new corners).
    for index, room in enumerate(layout.rooms):
        if index in layout.stores:
            continue
        inner = sorted(cell for cell in room if all((cell[0] + dr, cell[1] + dc) in room for dr, dc in STEPS)
                       and cell not in layout.corridors)
        for cell in rng.sample(inner, min(len(inner), rng.randint(0, 2))):
            layout.floor.discard(cell)
            room.discard(cell)
    return layout, goals_of_stores


def components(floor: set, blocked: set) -> dict:
    """The parts of the floor that the pusher can walk between, the blocked
    cells left out: cell -> number of its part."""
    part = {}
    for start in floor:
        if start in blocked or start in part:
            continue
        label = len(part)
        part[start] = label
        queue = deque([start])
        while queue:
            r, c = queue.popleft()
            for dr, dc in STEPS:
                n = (r + dr, c + dc)
                if n in floor and n not in blocked and n not in part:
                    part[n] = label
                    queue.append(n)
    return part


def walk_to(floor: set, blocked: set, start: tuple, targets: set):
    """The first of the target cells the pusher meets walking out from
    start, or None."""
    if start in targets:
        return start
    seen = {start}
    queue = deque([start])
    while queue:
        r, c = queue.popleft()
        for dr, dc in STEPS:
            n = (r + dr, c + dc)
            if n in floor and n not in blocked and n not in seen:
                if n in targets:
                    return n
                seen.add(n)
                queue.append(n)
    return None


def side_parts(floor: set, blocked: set, cell: tuple) -> list:
    """For a box on the cell: which of its four sides the pusher can walk
    between. Sides with the same number are joined; None for a side that is
    no free floor. Each walk stops as soon as the sides are told apart."""
    sides = [(cell[0] + dr, cell[1] + dc) for dr, dc in STEPS]
    parts = [None] * 4
    for i, side in enumerate(sides):
        if side not in floor or side in blocked or parts[i] is not None:
            continue
        parts[i] = i
        left = {sides[j] for j in range(i + 1, 4)
                if sides[j] in floor and sides[j] not in blocked and parts[j] is None}
        while left:
            found = walk_to(floor, blocked, side, left)
            if found is None:
                break
            parts[sides.index(found)] = i
            left.discard(found)
    return parts


def region(floor: set, blocked: set, start: tuple) -> set:
    part = components(floor, blocked)
    return {cell for cell, label in part.items() if label == part[start]}


def pulls_from(floor: set, boxes: set, box: tuple, pusher: tuple):
    """Every cell the box can be pulled to from where it stands, the other
    boxes fixed and the pusher starting from its cell: breadth first over
    (box cell, pusher's side), the pusher walking round the box between
    pulls, so a cell is first met by the fewest pulls. Answers cell -> the
    state it was first met in, and each state's parent: the state the pull
    that led to it was made from (None for the first)."""
    others = boxes - {box}
    parent = {}
    best = {}
    queue = deque()

    sides_of = {}

    def arrive(cell, side, came_from):
        # The pusher on the given side of the box, and every other side it
        # can walk to.
        if cell not in sides_of:
            sides_of[cell] = side_parts(floor, others | {cell}, cell)
        parts = sides_of[cell]
        for e in range(4):
            if parts[e] is not None and parts[e] == parts[side] and (cell, e) not in parent:
                parent[(cell, e)] = came_from
                queue.append((cell, e))

    # The sides of the box the pusher can walk to from where it stands.
    around = [(box[0] + dr, box[1] + dc) for dr, dc in STEPS]
    first = walk_to(floor, others | {box}, pusher, set(around))
    if first is not None:
        arrive(box, around.index(first), None)
    while queue:
        state = queue.popleft()
        cell, d = state
        best.setdefault(cell, state)
        dr, dc = STEPS[d]
        # One pull: the box onto the pusher's cell, the pusher one further.
        to = (cell[0] + dr, cell[1] + dc)
        beyond = (to[0] + dr, to[1] + dc)
        if beyond in floor and beyond not in others and (to, d) not in parent:
            arrive(to, d, state)
    return best, parent


def pull_path(parent: dict, state) -> list:
    """The states the pulls were made from, first to last, and the state
    reached."""
    path = []
    while state is not None:
        path.append(state)
        state = parent[state]
    return path[::-1]


def leave(rng: random.Random, layout: Layout, boxes: set, box: tuple, pusher: tuple, store_cells: set,
          share: float, more: bool):
    """The way of one box out of its store: to a cell far off, about as far
    as its share of the pushes left, from which the pusher can still get
    back into the stores when more boxes are to follow. Answers the pull
    states, the target and the pusher's cell after the last pull, or None."""
    best, parent = pulls_from(layout.floor, boxes, box, pusher)
    far = [cell for cell in best if cell not in store_cells]
    if not far:
        return None
    share = max(4.0, share)
    pulls = {cell: len(pull_path(parent, best[cell])) - 1 for cell in far}
    # Near the share first, then the rest from the nearest to it.
    near = sorted(cell for cell in far if 0.6 * share <= pulls[cell] <= 1.6 * share)
    rng.shuffle(near)
    rest = sorted((cell for cell in far if cell not in set(near)), key=lambda cell: (abs(pulls[cell] - share), cell))
    others = boxes - {box}
    for target in near + rest:
        path = pull_path(parent, best[target])
        last_cell, last_side = path[-1]
        after = (last_cell[0] + STEPS[last_side][0], last_cell[1] + STEPS[last_side][1])
        walkable = region(layout.floor, others | {target}, after)
        if not more or all(door in walkable for door in layout.doors):
            return path, target, after
    return None


def scatter(rng: random.Random, layout: Layout, goals: list):
    """Boxes out of the stores one by one, each to a far cell; answers the
    start's boxes and pusher and the forward pushes (box cell, direction),
    or None when the pusher is shut off from every box still to leave."""
    floor = layout.floor
    store_cells = set().union(*(layout.rooms[i] for i in layout.stores))
    boxes = set(goals)
    home = list(goals)
    pusher = rng.choice(sorted(floor - store_cells - boxes))
    removals = []
    budget, used = rng.randint(PUSHES[0] * 6 // 5, PUSHES[1] * 9 // 10), 0
    while home:
        rng.shuffle(home)
        for box in home:
            found = leave(rng, layout, boxes, box, pusher, store_cells, (budget - used) / len(home), len(home) > 1)
            if found:
                break
        else:
            return None
        path, target, pusher = found
        removals.append(path)
        used += len(path) - 1
        home.remove(box)
        boxes.remove(box)
        boxes.add(target)
    # Forward: the last box out comes home first, along its pulls backwards.
    # A pull made from (cell, d) took the box to the neighbour in d; pushed
    # back, it goes from there in the opposite direction.
    pushes = []
    for path in reversed(removals):
        for cell, d in reversed(path[:-1]):
            pushes.append(((cell[0] + STEPS[d][0], cell[1] + STEPS[d][1]), d ^ 1))
    start_pusher = rng.choice(sorted(region(floor, boxes, pusher)))
    return boxes, start_pusher, pushes


def draw(floor: set, goals: set, boxes: set, pusher: tuple):
    """The rows of the puzzle, drawn as graded.py draws its own, and the
    layout cell that lands on the puzzle's row 1, column 1."""
    origin = (min(r for r, _ in floor) - 1, min(c for _, c in floor) - 1)
    return graded.draw(floor, list(goals), boxes, pusher), origin


def letters_of(puzzle: model.Puzzle, pushes: list, origin: tuple) -> str:
    """The pushes as the game's letters from the puzzle's start, the pusher
    taking the shortest walk before each."""
    top, left = origin
    pusher, boxes = puzzle.start, puzzle.start_boxes
    letters = []
    for (r, c), d in pushes:
        box = puzzle.index[(r - top + 1, c - left + 1)]
        behind = puzzle.step[box][d ^ 1]
        came = model.reach(puzzle, pusher, boxes)
        if behind not in came:
            raise model.PuzzleError("a push of the plan cannot be reached")
        letters.append(model.walk_letters(came, behind))
        letters.append(LETTERS[d].upper())
        boxes = boxes & ~(1 << box) | 1 << puzzle.step[box][d]
        pusher = box
    return "".join(letters)


def make(rng: random.Random, box_count: int):
    """One puzzle of box_count boxes: rows and solution letters."""
    while True:
        grid_rows, grid_cols = rng.choice(((2, 2), (2, 3), (3, 2), (2, 3)))
        if box_count > 16:
            grid_rows, grid_cols = rng.choice(((2, 3), (3, 2), (3, 3)))
        if box_count > 18 or (box_count > 12 and rng.random() < 0.5):
            first = box_count * rng.randint(55, 70) // 100
            store_goals = [first, box_count - first]
        else:
            store_goals = [box_count]
        made = make_layout(rng, grid_rows, grid_cols, store_goals)
        if made is None:
            continue
        layout, goals_of_stores = made
        goals = [cell for store in goals_of_stores for cell in store]
        scattered = scatter(rng, layout, goals)
        if scattered is None:
            continue
        boxes, pusher, pushes = scattered
        if not PUSHES[0] <= len(pushes) <= PUSHES[1]:
            continue
        rows, origin = draw(layout.floor, set(goals), boxes, pusher)
        if len(rows) > model.LAST_CELL - 2 or max(len(r) for r in rows) > model.LAST_CELL - 2:
            continue
        puzzle = model.Puzzle(rows)
        letters = letters_of(puzzle, pushes, origin)
        _, final, recorded = model.replay(puzzle, letters)
        if recorded != letters or final != puzzle.goals:
            raise model.PuzzleError("the plan does not replay as a solve")
        return rows, letters


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join("bench", "puzzles"))
    parser.add_argument("--count", type=int, default=48)
    args = parser.parse_args()
    folder = os.path.join(args.out, NAME)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith(".xsb"):
            os.remove(os.path.join(folder, old))
    rng = random.Random(2024)
    lines = []
    for number in range(1, args.count + 1):
        # From 10 to 30 boxes, evenly over the class.
        box_count = 10 + (number - 1) * 20 // max(1, args.count - 1)
        rows, letters = make(rng, box_count)
        name = f"{NAME}_{number:02d}.xsb"
        xsb.write(os.path.join(folder, name),
                  xsb.PuzzleFile(rows=rows, title=f"{NAME} {number}", author="Kistrel generator"))
        lines.append(f"{name} {letters}")
        pushes = sum(ch.isupper() for ch in letters)
        print(f"{name}: {box_count} boxes, {len(rows[0])} x {len(rows)}, {pushes} pushes, {len(letters)} moves", flush=True)
    with open(os.path.join(folder, "solutions.txt"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
