# SPDX-License-Identifier: GPL-3.0-or-later
"""A small RGBA canvas with antialiased shapes, enough to draw tiles and icons.

Colours are (r, g, b) tuples of 0..255 numbers; alpha is 0..1. Shapes are
described by an inside(x, y) test in pixel coordinates (pixel (i, j) covers
[i, i+1) x [j, j+1)) and drawn with supersampling, so edges are smooth at 32
pixels and can still be kept crisp at 16 by putting them on whole pixels.
"""

import math

SUPERSAMPLE = 4


class Canvas:
    def __init__(self, width, height, color=(0, 0, 0), alpha=1.0):
        self.width = width
        self.height = height
        self.rgb = [[float(c) for c in color] for _ in range(width * height)]
        self.alpha = [alpha] * (width * height)

    def get(self, x, y):
        return tuple(self.rgb[y * self.width + x])

    def set(self, x, y, color, alpha=1.0):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.rgb[y * self.width + x] = [float(c) for c in color]
            self.alpha[y * self.width + x] = alpha

    def blend(self, x, y, color, amount):
        """Lays colour over the pixel with the given coverage (source-over)."""
        if amount <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        amount = min(1.0, amount)
        i = y * self.width + x
        below_alpha = self.alpha[i]
        out_alpha = amount + below_alpha * (1 - amount)
        if out_alpha <= 0:
            return
        px = self.rgb[i]
        for k in range(3):
            px[k] = (color[k] * amount + px[k] * below_alpha * (1 - amount)) / out_alpha
        self.alpha[i] = out_alpha

    def shape(self, inside, color, bbox=None, opacity=1.0, ss=SUPERSAMPLE):
        """Fills the points where inside(x, y) holds. color may be a function
        of the point, for gradients and textures."""
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.width, self.height)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        step = 1.0 / ss
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                acc = [0.0, 0.0, 0.0]
                for sy in range(ss):
                    py = y + (sy + 0.5) * step
                    for sx in range(ss):
                        px = x + (sx + 0.5) * step
                        if inside(px, py):
                            hits += 1
                            if callable(color):
                                c = color(px, py)
                                acc[0] += c[0]
                                acc[1] += c[1]
                                acc[2] += c[2]
                if hits:
                    if callable(color):
                        c = (acc[0] / hits, acc[1] / hits, acc[2] / hits)
                    else:
                        c = color
                    self.blend(x, y, c, opacity * hits / (ss * ss))

    def paste(self, other, dx, dy):
        for y in range(other.height):
            for x in range(other.width):
                self.set(dx + x, dy + y, other.get(x, y), other.alpha[y * other.width + x])

    def rows8(self):
        """Top-down rows of (r, g, b) bytes."""
        out = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                row.append(tuple(clamp8(c) for c in self.rgb[y * self.width + x]))
            out.append(row)
        return out

    def rows8_alpha(self):
        out = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                i = y * self.width + x
                row.append(tuple(clamp8(c) for c in self.rgb[i]) + (clamp8(self.alpha[i] * 255),))
            out.append(row)
        return out


def clamp8(value):
    return max(0, min(255, int(round(value))))


# ---- colours -----------------------------------------------------------------

def mix(a, b, t):
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def shade(color, factor):
    """factor > 1 lightens towards white, < 1 darkens towards black."""
    if factor >= 1:
        return mix(color, (255, 255, 255), min(1.0, factor - 1))
    return tuple(c * max(0.0, factor) for c in color)


def hash01(*values):
    """A repeatable pseudo-random number in [0, 1) for integer inputs."""
    h = 2166136261
    for v in values:
        h ^= (v & 0xFFFFFFFF)
        h = (h * 16777619) & 0xFFFFFFFF
        h ^= h >> 13
        h = (h * 0x5BD1E995) & 0xFFFFFFFF
        h ^= h >> 15
    return (h & 0xFFFFFF) / float(0x1000000)


# ---- shape tests -----------------------------------------------------------------

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def ring(cx, cy, r_outer, r_inner):
    return lambda x, y: r_inner ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r_outer ** 2


def segment(ax, ay, bx, by, half_width):
    """A stroke with round caps from a to b."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= half_width * half_width
    return inside


def polygon(points):
    def inside(x, y):
        hit = False
        n = len(points)
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y):
                if x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                    hit = not hit
        return hit
    return inside


def union(*tests):
    return lambda x, y: any(t(x, y) for t in tests)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def bbox_of(points, pad=1.0):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return (min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad)
