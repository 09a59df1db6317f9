# SPDX-License-Identifier: GPL-3.0-or-later
"""Toolbar bitmap 113: twelve 16 x 16 pictures in 16 colours.

Drawn as pixel art on the button-face grey (palette entry 0), which a toolbar
can treat as the see-through colour. Arrows and squares come from shapes
tested at pixel centres and given a dark outline; the figures are drawn pixel
by pixel.
"""

import math

SIZE = 16
COUNT = 12

# code: (palette index, colour)
PALETTE = [
    (".", (192, 192, 192)),  # button face, the background
    ("k", (24, 24, 28)),
    ("w", (255, 255, 255)),
    ("g", (128, 128, 128)),
    ("l", (226, 226, 226)),
    ("y", (246, 206, 84)),
    ("Y", (186, 134, 38)),
    ("b", (52, 112, 220)),
    ("B", (26, 56, 136)),
    ("o", (216, 162, 86)),
    ("O", (124, 78, 34)),
    ("e", (72, 212, 132)),
    ("E", (20, 112, 66)),
    ("r", (184, 78, 56)),
    ("s", (250, 206, 162)),
    ("c", (224, 58, 46)),
]
INDEX = {code: i for i, (code, _) in enumerate(PALETTE)}


class Picture:
    def __init__(self):
        self.px = [["."] * SIZE for _ in range(SIZE)]

    def put(self, x, y, code):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = code

    def art(self, rows, dx=0, dy=0):
        """Lays pixel art over the picture; '.' leaves what is there."""
        for y, line in enumerate(rows):
            assert len(line) == len(rows[0]), line
            for x, ch in enumerate(line):
                if ch != ".":
                    self.put(x + dx, y + dy, ch)

    def shape(self, inside, fill, outline="k", light=None):
        """Fills the pixels whose centre is inside; those next to the outside
        (4-neighbourhood) become the outline, and with light given the inner
        pixels just below or right of an upper or left outline are lit."""
        cells = {(x, y) for y in range(SIZE) for x in range(SIZE) if inside(x + 0.5, y + 0.5)}
        edges = {(x, y) for x, y in cells
                 if any((x + dx, y + dy) not in cells for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))}
        for x, y in cells:
            if (x, y) in edges:
                self.put(x, y, outline)
            elif light and ((x - 1, y) in edges or (x, y - 1) in edges):
                self.put(x, y, light)
            else:
                self.put(x, y, fill)


def polygon(points):
    def inside(x, y):
        hit = False
        for i in range(len(points)):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % len(points)]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return inside


def mirrored(rows):
    return [line[::-1] for line in rows]


# ---- the pictures ------------------------------------------------------------------

def open_folder():
    p = Picture()
    p.art([
        "................",
        ".........BBB....",
        "........B...B...",
        ".......B...BBBBB",
        ".kkkk..B....BBB.",
        "kYYYYk.B.....B..",
        "kYyyyYkkkkkkk...",
        "kYyyyyyyyyyyYk..",
        "kYyyyyyyyyyyYk..",
        "kYyykkkkkkkkkkkk",
        "kYykyyyyyyyyyyyk",
        "kYkyyyyyyyyyyyk.",
        "kYkyyyyyyyyyyyk.",
        "kkyyyyyyyyyyyk..",
        "kkkkkkkkkkkkkk..",
        "................",
    ])
    return p


def arrow_left():
    p = Picture()
    p.art([
        "................",
        "................",
        "......k.........",
        ".....kk.........",
        "....kbk.........",
        "...kbbkkkkkkkkk.",
        "..kbblllllllllk.",
        ".kbbbbbbbbbbbbk.",
        ".kbbbbbbbbbbbbk.",
        "..kbbBBBBBBBBBk.",
        "...kbbkkkkkkkkk.",
        "....kbk.........",
        ".....kk.........",
        "......k.........",
        "................",
        "................",
    ])
    return p


def arrow_right():
    p = arrow_left()
    p.px = mirrored(p.px)
    return p


def fast_undo():
    """A bold arrow that turns back to the left over a bar: the bar tells it
    from the plain arrow of Last, and the turn says that steps are undone."""
    p = Picture()
    p.art([
        "................",
        "....k...........",
        "...kk...........",
        "..kbkkkkkkk.....",
        ".kbblllllllkk...",
        "kbbbbbbbbbbbbk..",
        ".kbbBBBBBBBbbbk.",
        "..kbkkkkkkkkbBk.",
        "...kk......kbBk.",
        "....k......kbBk.",
        "...........kbBk.",
        "...........kkkk.",
        "................",
        "kkkkkkkkkkkkkkkk",
        "kwwwwwwwwwwwwwwk",
        "kkkkkkkkkkkkkkkk",
    ])
    return p


def fast_redo():
    p = fast_undo()
    p.px = mirrored(p.px)
    return p


def crate(size, frame):
    """A wooden crate: a frame of boards round a darker panel, and a brace
    from the upper right to the lower left."""
    rows = []
    for y in range(size):
        line = ""
        for x in range(size):
            if x in (0, size - 1) or y in (0, size - 1):
                line += "k"
            elif x <= frame or y <= frame or x >= size - 1 - frame or y >= size - 1 - frame:
                line += "o"
            elif abs((x + y) - (size - 1)) <= frame - 1:
                line += "o"
            else:
                line += "O"
        rows.append(line)
    return rows


def box():
    p = Picture()
    p.art(crate(14, 2), 1, 1)
    return p


def framed_square():
    p = Picture()
    p.shape(lambda x, y: 1 <= x < 15 and 1 <= y < 15, "e", outline="E")
    p.shape(lambda x, y: 4 <= x < 12 and 4 <= y < 12, "l", outline="E")
    return p


def box_on_square():
    p = framed_square()
    p.art(crate(10, 1), 3, 3)
    return p


PUSHER = [
    ".....kkkkkk.....",
    "....kcccccck....",
    "...kcccccccck...",
    "...kkkkkkkkkkk..",
    "...kssssssssk...",
    "...kskssssksk...",
    "...kssssssssk...",
    "....kssrrssk....",
    ".....kssssk.....",
    "..kkkybbbbykkk..",
    ".ksyyybbbbyyysk.",
    ".kskkbbBBbbkksk.",
    "..kk.bbbbbb.kk..",
    "....kbbkkbbk....",
    "....kOOk.kOOk...",
    "....kkkk.kkkk...",
]


def pusher():
    p = Picture()
    p.art(PUSHER)
    return p


def pusher_on_square():
    p = framed_square()
    p.art(PUSHER)
    return p


def plain_grey():
    p = Picture()
    p.shape(lambda x, y: 1 <= x < 15 and 1 <= y < 15, "g", outline="k")
    return p


def raised_square():
    p = Picture()
    p.shape(lambda x, y: 1 <= x < 15 and 1 <= y < 15, "r", outline="k")
    for i in range(2, 14):
        p.put(i, 2, "w")
        p.put(2, i, "w")
        p.put(i, 13, "O")
        p.put(13, i, "O")
    for i in range(3, 13):
        p.put(i, 12, "O")
        p.put(12, i, "O")
    p.put(13, 2, "r")
    p.put(2, 13, "r")
    return p


PICTURES = [open_folder, arrow_left, arrow_right, fast_undo, fast_redo, box, box_on_square, pusher,
            pusher_on_square, framed_square, plain_grey, raised_square]


def strip():
    """Rows of palette indices, 192 x 16, and the palette of (r, g, b)."""
    assert len(PICTURES) == COUNT
    rows = [[] for _ in range(SIZE)]
    for make in PICTURES:
        picture = make()
        for y in range(SIZE):
            rows[y].extend(INDEX[ch] for ch in picture.px[y])
    return rows, [color for _, color in PALETTE]
