# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's icon for the desktop's menu and file manager, in the
hicolor icon theme: PNG files at 16, 32, 48, 64, 128 and 256 pixels and a
scalable SVG, all from the drawing of icon 101 (icon.py).

The 16 and 32 pixel files are the program's own icons pixel for pixel; the
larger ones draw the 32-pixel shapes afresh at their size. The SVG traces
the same shapes: each one is sampled on a fine grid, its outline followed
around the cells it covers and straightened into a polygon, and filled with
its colour (the average colour where a shape is shaded), so the picture
scales to any size without steps.
"""

from . import icon
from .canvas import clamp8

SIZES = (16, 32, 48, 64, 128, 256)
GRID = 8  # samples per pixel of the 32-pixel drawing
DESIGN = 32
TOLERANCE = 0.6  # how far, in half samples, a straightened outline may stray


def png_rows(size):
    return icon.icon(size).rows8_alpha()


class Recorder:
    """Takes the place of a canvas and keeps the shapes drawn on it, in order."""

    def __init__(self):
        self.shapes = []

    def shape(self, inside, color, bbox=None, opacity=1.0, ss=None):
        self.shapes.append((inside, color, opacity))


def _boundary_loops(cells, n):
    """Loops of cell corners around the cells marked True, each turning
    clockwise around what it encloses (y grows downwards)."""
    outgoing = {}

    def edge(a, b):
        outgoing.setdefault(a, []).append(b)

    def filled(i, j):
        return 0 <= i < n and 0 <= j < n and cells[j][i]

    for j in range(n):
        for i in range(n):
            if not cells[j][i]:
                continue
            if not filled(i, j - 1):
                edge((i, j), (i + 1, j))
            if not filled(i + 1, j):
                edge((i + 1, j), (i + 1, j + 1))
            if not filled(i, j + 1):
                edge((i + 1, j + 1), (i, j + 1))
            if not filled(i - 1, j):
                edge((i, j + 1), (i, j))
    loops = []
    for start in sorted(outgoing):
        while outgoing.get(start):
            loop = [start]
            at = outgoing[start].pop()
            while at != start:
                loop.append(at)
                at = outgoing[at].pop()
            loops.append(loop)
    return loops


def _distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    if dx == 0 and dy == 0:
        return ((px - ax) ** 2 + (py - ay) ** 2) ** 0.5
    return abs(dy * (px - ax) - dx * (py - ay)) / (dx * dx + dy * dy) ** 0.5


def _straightened(points, tolerance):
    """Douglas-Peucker on an open run of points, keeping both ends."""
    if len(points) < 3:
        return list(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        first, last = stack.pop()
        far, far_index = 0.0, None
        for k in range(first + 1, last):
            d = _distance(points[k], points[first], points[last])
            if d > far:
                far, far_index = d, k
        if far_index is not None and far > tolerance:
            keep[far_index] = True
            stack.append((first, far_index))
            stack.append((far_index, last))
    return [p for p, kept in zip(points, keep) if kept]


def _polygon(loop):
    """A loop of cell corners as a polygon in half-cell units: through the
    middles of its edges, so corners of the steps are cut at 45 degrees,
    then straightened."""
    middles = [(loop[k][0] + loop[(k + 1) % len(loop)][0], loop[k][1] + loop[(k + 1) % len(loop)][1])
               for k in range(len(loop))]
    if len(middles) < 4:
        return middles
    # Split the closed run at its point farthest from the first.
    far = max(range(len(middles)), key=lambda k: (middles[k][0] - middles[0][0]) ** 2 +
              (middles[k][1] - middles[0][1]) ** 2)
    first = _straightened(middles[:far + 1], TOLERANCE)
    second = _straightened(middles[far:] + middles[:1], TOLERANCE)
    return first[:-1] + second[:-1]


def _hex(color):
    return "#%02x%02x%02x" % tuple(clamp8(c) for c in color)


def svg():
    recorder = Recorder()
    icon.draw(recorder)
    n = DESIGN * GRID
    step = 1.0 / GRID
    centres = [(k + 0.5) * step for k in range(n)]
    paths = []
    for inside, color, opacity in recorder.shapes:
        cells = [[inside(x, y) for x in centres] for y in centres]
        if not any(any(row) for row in cells):
            continue
        if callable(color):
            samples = [color(centres[i], centres[j]) for j in range(0, n, 2) for i in range(0, n, 2) if cells[j][i]]
            if not samples:
                samples = [color(centres[i], centres[j]) for j in range(n) for i in range(n) if cells[j][i]]
            color = tuple(sum(c[k] for c in samples) / len(samples) for k in range(3))
        outline = []
        for loop in _boundary_loops(cells, n):
            points = _polygon(loop)
            if len(points) >= 3:
                outline.append("M" + " ".join(f"{x} {y}" for x, y in points[:1]) + "L" +
                               " ".join(f"{x} {y}" for x, y in points[1:]) + "Z")
        if not outline:
            continue
        attributes = f'fill="{_hex(color)}"'
        if opacity < 1.0:
            attributes += f' fill-opacity="{opacity:g}"'
        paths.append(f'<path {attributes} d="{"".join(outline)}"/>')
    side = 2 * n
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 {side} {side}">\n'
            "<title>Kistrel</title>\n" + "\n".join(paths) + "\n</svg>\n")
