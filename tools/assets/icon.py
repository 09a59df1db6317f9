# SPDX-License-Identifier: GPL-3.0-or-later
"""Program icon 101: a crate with the pusher in front of it, at 32 and 16
pixels, on a transparent background."""

from . import tiles
from .canvas import Canvas


class Placed:
    """Draws onto a canvas through a scale and an offset, so that the tile
    drawings can be reused at another size and place."""

    def __init__(self, canvas, scale, dx, dy, ss=None):
        self.canvas, self.scale, self.dx, self.dy, self.ss = canvas, scale, dx, dy, ss

    def shape(self, inside, color, bbox=None, opacity=1.0, ss=4):
        k, dx, dy = self.scale, self.dx, self.dy
        moved = lambda x, y: inside((x - dx) / k, (y - dy) / k)
        paint = (lambda x, y: color((x - dx) / k, (y - dy) / k)) if callable(color) else color
        self.canvas.shape(moved, paint, opacity=opacity, ss=self.ss or ss)


MINI_PUSHER = [
    "..kkk..",
    ".kccck.",
    "kCCCCCk",
    "ksssssk",
    "ksesesk",
    ".ksssk.",
    "..kkk..",
    "kybbbyk",
    "kybbbyk",
    ".kbbbk.",
    ".kbkbk.",
    ".kk.kk.",
]
MINI_COLORS = {"k": tiles.INK, "e": tiles.INK, "c": tiles.CAP, "C": tiles.CAP_DARK, "s": tiles.SKIN, "y": tiles.SHIRT, "b": tiles.OVERALL}

# Seen where a desktop ignores the alpha: the floor's slate.
BACKGROUND = tiles.FLOOR_BASE


def draw(canvas, scale=1.0, ss=None):
    """The 32-pixel drawing, enlarged by scale: the crate and the pusher are
    shapes, so every size is drawn afresh rather than blown up. ss, when
    given, replaces the drawing's own supersampling (large sizes need less)."""
    z = tiles.Size(32)
    tiles.draw_crate(Placed(canvas, scale, 0, -6 * scale, ss), z, bounds=(9, 31, 3.5, 1.9))
    tiles.draw_pusher(Placed(canvas, 0.66 * scale, -1.5 * scale, 11.2 * scale, ss), z)


def icon(size):
    """The icon at 16 pixels (drawn pixel by pixel) or at 32 pixels and more
    (the 32-pixel drawing at size / 32)."""
    c = Canvas(size, size, color=BACKGROUND, alpha=0.0)
    if size >= 32:
        draw(c, size / 32, ss=None if size <= 64 else 2)
    else:
        tiles.draw_crate(Placed(c, 1.0, 0, -3), tiles.Size(16), bounds=(4, 16, 2, 1.0))
        for y, line in enumerate(MINI_PUSHER):
            for x, ch in enumerate(line):
                if ch in MINI_COLORS:
                    c.set(x, y + 4, MINI_COLORS[ch])
    return c
