# SPDX-License-Identifier: GPL-3.0-or-later
"""The 25-tile strip: walls that join, the fill piece, pusher, boxes, floor
and destination, drawn natively at 16 and at 32 pixels.

Walls are drawn from one rule so that all sixteen pieces join: a wall pixel's
look depends on its distance to the nearest floor, measured in the cell's
neighbourhood as the piece names it (the neighbours it joins are wall, the rest
floor, and the diagonal cells floor too). Near floor there is a dark outline
and a bevel lit from the upper left; further in, bricks whose pattern repeats
with the tile, so neighbouring pieces continue each other's bricks. Where a
piece joins on two adjacent sides, the diagonal cell being floor leaves a small
rounded notch of edge in that corner; when the diagonal is a wall too, the
painter covers the four notches with the fill piece, which is plain brickwork
shifted by half a tile.
"""

import math

from .canvas import (Canvas, circle, ellipse, hash01, mix, rect, ring, rounded_rect, segment, shade,
                     polygon, union, minus)

TILE_COUNT = 25

# (up, down, left, right) for tiles 0..15: joins towards the neighbours named.
WALL_PIECES = [
    (0, 0, 0, 0),
    (1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, 0), (0, 0, 0, 1),
    (1, 1, 0, 0), (0, 0, 1, 1),
    (0, 1, 1, 0), (0, 1, 0, 1), (1, 0, 0, 1), (1, 0, 1, 0),
    (1, 0, 1, 1), (0, 1, 1, 1), (1, 1, 1, 0), (1, 1, 0, 1),
    (1, 1, 1, 1),
]
FILL, PUSHER, PUSHER_ON_DESTINATION, BOX, BOX_ON_DESTINATION = 16, 17, 18, 19, 20
FLOOR, DESTINATION, SELECTED_BOX, SELECTED_BOX_ON_DESTINATION = 21, 22, 23, 24


class Size:
    """What differs between the two strips, in pixels."""

    def __init__(self, s):
        self.s = s
        big = s >= 32
        self.outline = 1.0 if not big else 1.25
        self.bevel = 1.0 if not big else 2.0
        self.front = 1.0 if not big else 2.0   # extra depth of edges facing down
        self.corner = 2.5 if not big else 5.0  # radius of outer wall corners
        self.brick_w = 8 if not big else 16
        self.brick_h = 4 if not big else 8
        self.ss = 4


# ---- palette -------------------------------------------------------------------

FLOOR_BASE = (74, 78, 86)
FLOOR_SEAM = (52, 55, 62)
FLOOR_LIGHT = (88, 92, 101)
BRICK = (164, 76, 54)
MORTAR = (108, 92, 84)
WALL_EDGE = (184, 120, 92)
WALL_OUTLINE = (38, 26, 24)
GOAL = (84, 226, 150)
GOAL_DARK = (20, 92, 60)
WOOD_LIGHT = (214, 160, 84)
WOOD = (182, 122, 58)
WOOD_DARK = (120, 74, 32)
WOOD_OUTLINE = (58, 34, 16)
HIGHLIGHT = (255, 236, 96)


# ---- floor -------------------------------------------------------------------

def floor_color(z, x, y):
    """Flagstone floor, one stone per cell: seams on the top and left edge, a
    faint light rim inside them and a little grain."""
    s = z.s
    px, py = int(x), int(y)
    if px == 0 or py == 0:
        return FLOOR_SEAM
    base = FLOOR_LIGHT if (px == 1 or py == 1) else FLOOR_BASE
    if px == s - 1 or py == s - 1:
        base = shade(FLOOR_BASE, 0.93)
    grain = (hash01(px, py, 7) - 0.5) * 0.06
    return shade(base, 1 + grain)


def floor_tile(z):
    c = Canvas(z.s, z.s)
    c.shape(lambda x, y: True, lambda x, y: floor_color(z, x, y), ss=1)
    return c


# ---- walls -------------------------------------------------------------------

def brick_color(z, x, y):
    """The brickwork, repeating with the tile in both directions."""
    s = z.s
    x %= s
    y %= s
    row = int(y // z.brick_h)
    shift = (z.brick_w // 2) * (row % 2)
    bx = (x + shift) % s
    col = int(bx // z.brick_w)
    lx = bx - col * z.brick_w
    ly = y - row * z.brick_h
    if ly >= z.brick_h - 1 or lx >= z.brick_w - 1:
        return shade(MORTAR, 1 + (hash01(int(x), int(y), 3) - 0.5) * 0.08)
    tone = 0.9 + 0.18 * hash01(row, col, 11)
    color = shade(BRICK, tone)
    if ly < 1:
        color = shade(color, 1.12)
    elif ly >= z.brick_h - 2 and z.brick_h > 4:
        color = shade(color, 0.88)
    if lx < 1:
        color = shade(color, 1.05)
    return shade(color, 1 + (hash01(int(x), int(y), 5) - 0.5) * 0.07)


def _edge(z, x, y, joins):
    """Distance from (x, y) to the nearest floor and the direction towards it,
    for a wall cell whose joined neighbours are named by joins."""
    up, down, left, right = joins
    s = z.s
    best = (math.inf, 0.0, 0.0)

    def consider(d, nx, ny):
        nonlocal best
        if d < best[0]:
            best = (d, nx, ny)

    if not up:
        consider(y, 0.0, -1.0)
    if not down:
        consider(s - y, 0.0, 1.0)
    if not left:
        consider(x, -1.0, 0.0)
    if not right:
        consider(s - x, 1.0, 0.0)
    # Inner corners: the diagonal cell counts as floor.
    for cx, cy, a, b in ((0, 0, up, left), (s, 0, up, right), (0, s, down, left), (s, s, down, right)):
        if a and b:
            d = math.hypot(x - cx, y - cy)
            if d > 0:
                consider(d, (cx - x) / d, (cy - y) / d)
    # Outer corners are rounded.
    r = z.corner
    for cx, cy, a, b, sx, sy in ((r, r, up, left, -1, -1), (s - r, r, up, right, 1, -1),
                                 (r, s - r, down, left, -1, 1), (s - r, s - r, down, right, 1, 1)):
        if not a and not b and (x - cx) * sx > 0 and (y - cy) * sy > 0:
            d = math.hypot(x - cx, y - cy)
            consider(r - d, (x - cx) / d, (y - cy) / d)
    return best


def wall_color(z, x, y, joins):
    d, nx, ny = _edge(z, x, y, joins)
    if d < 0:
        return floor_color(z, x, y)
    if d < z.outline:
        return WALL_OUTLINE
    depth = z.outline + z.bevel + z.front * max(0.0, ny)
    if d < depth:
        light = -0.55 * nx - 0.85 * ny  # lit from the upper left
        if ny > 0.5:
            # The face towards the viewer: darker, and a little brick-like.
            return shade(mix(WALL_EDGE, BRICK, 0.55), 0.62 + 0.1 * (1 - ny))
        return shade(WALL_EDGE, 1 + 0.28 * light if light > 0 else 1 + 0.42 * light)
    color = brick_color(z, x, y)
    # A soft shade just inside the lit edges keeps the bricks below the cap.
    if d < depth + 1.0 and ny < 0.5:
        color = shade(color, 0.9)
    return color


def wall_piece(z, joins):
    c = Canvas(z.s, z.s)
    c.shape(lambda x, y: True, lambda x, y: wall_color(z, x, y, joins), ss=z.ss)
    return c


def fill_piece(z):
    """The brickwork centred on the meeting point of four wall cells."""
    half = z.s // 2
    c = Canvas(z.s, z.s)
    c.shape(lambda x, y: True, lambda x, y: brick_color(z, x + half, y + half), ss=z.ss)
    return c


# ---- destination ---------------------------------------------------------------

def draw_destination(c, z):
    s = z.s
    m = s / 2
    if s < 32:
        c.shape(ring(m, m, 5.6, 2.6), GOAL_DARK, ss=z.ss)
        c.shape(ring(m, m, 4.8, 3.2), GOAL, ss=z.ss)
        c.shape(circle(m, m, 1.2), GOAL, ss=z.ss)
    else:
        c.shape(ring(m, m, 10.5, 4.8), GOAL_DARK, ss=z.ss)
        c.shape(ring(m, m, 9.3, 6.0), GOAL, ss=z.ss)
        c.shape(ring(m, m, 8.5, 7.0), shade(GOAL, 1.35), opacity=0.6, ss=z.ss)
        c.shape(circle(m, m, 2.4), GOAL_DARK, ss=z.ss)
        c.shape(circle(m, m, 1.7), GOAL, ss=z.ss)


# ---- crates ----------------------------------------------------------------------

def draw_crate(c, z, on_destination=False, selected=False, bounds=None):
    """bounds (left, right, frame, brace) places the crate elsewhere, for
    the icon; by default it sits centred in the tile."""
    s = z.s
    wood_light, wood, wood_dark = WOOD_LIGHT, WOOD, WOOD_DARK
    if on_destination:
        # Placed crates glow with the destination's green between the boards.
        wood = mix(WOOD, GOAL, 0.55)
        wood_dark = mix(WOOD_DARK, GOAL_DARK, 0.6)
        wood_light = mix(WOOD_LIGHT, (200, 240, 170), 0.35)
    if selected:
        wood_light = shade(wood_light, 1.12)
        wood = shade(wood, 1.1)
    if bounds:
        o0, o1, frame, brace = bounds
    elif s < 32:
        o0, o1, frame, brace = 1, 15, 2, 1.1
    else:
        o0, o1, frame, brace = 3, 29, 4, 2.2
    # Shadow on the floor.
    c.shape(rounded_rect(o0 + 1, o0 + 1.5, o1 + 1, o1 + 1.5, 2), (0, 0, 0), opacity=0.35, ss=z.ss)
    if selected:
        g = 1 if s < 32 else 2.4
        c.shape(rounded_rect(o0 - g, o0 - g, o1 + g, o1 + g, 2 + g), HIGHLIGHT, ss=z.ss)
    outline = WOOD_OUTLINE if not selected else (120, 70, 10)
    c.shape(rounded_rect(o0, o0, o1, o1, 1.0 if s < 32 else 2.0), outline, ss=z.ss)
    i0, i1 = o0 + 1, o1 - 1
    # Frame boards, lit from the upper left.
    def frame_color(x, y):
        base = wood_light
        if x > i1 - frame or y > i1 - frame:
            base = shade(wood_light, 0.86)
        return shade(base, 1 + (hash01(int(x), int(y * 3), 21) - 0.5) * 0.08)
    c.shape(rect(i0, i0, i1, i1), frame_color, ss=z.ss)
    p0, p1 = i0 + frame, i1 - frame
    c.shape(rect(p0 - 1, p0 - 1, p1 + 1, p1 + 1), wood_dark, ss=z.ss)
    # Panel boards behind the brace.
    # Boards of the panel; at 16 pixels there is no room for their seams.
    board = (p1 - p0) // 3 if s >= 32 else p1 - p0
    def panel_color(x, y):
        k = int((y - p0) // board)
        seam = (y - p0) % board < 1 and y > p0 + 0.5
        base = shade(wood, 0.94 + 0.1 * hash01(k, 31))
        if seam:
            return shade(wood_dark, 0.95)
        return shade(base, 1 + (hash01(int(x * 2), k, 17) - 0.5) * 0.1)
    c.shape(rect(p0, p0, p1, p1), panel_color, ss=z.ss)
    # Diagonal brace from the upper right to the lower left.
    c.shape(segment(p1 - 0.5, p0 + 0.5, p0 + 0.5, p1 - 0.5, brace + 0.7), wood_dark, ss=z.ss)
    c.shape(segment(p1 - 0.5, p0 + 0.5, p0 + 0.5, p1 - 0.5, brace), wood_light, ss=z.ss)
    if s >= 32:
        # Nails at the frame corners.
        for nx, ny in ((i0 + 2, i0 + 2), (i1 - 2, i0 + 2), (i0 + 2, i1 - 2), (i1 - 2, i1 - 2)):
            c.shape(circle(nx, ny, 0.9), wood_dark, ss=z.ss)
        # A light edge on the top and left boards.
        c.shape(rect(i0, i0, i1, i0 + 1), shade(wood_light, 1.15), ss=z.ss)
        c.shape(rect(i0, i0, i0 + 1, i1), shade(wood_light, 1.1), ss=z.ss)


# ---- pusher ----------------------------------------------------------------------

SKIN = (250, 206, 162)
SKIN_SHADE = (222, 164, 122)
CAP = (222, 56, 44)
CAP_DARK = (150, 32, 30)
SHIRT = (250, 200, 64)
OVERALL = (58, 110, 214)
OVERALL_DARK = (34, 66, 150)
BOOT = (84, 52, 30)
INK = (34, 26, 30)

# The 16-pixel pusher, pixel by pixel.
PUSHER_16 = [
    "................",
    ".....kkkkkk.....",
    "....krrrrrrk....",
    "...krrrrrrrrk...",
    "...kRRRRRRRRRk..",
    "...kssssssssk...",
    "...ksessssesk...",
    "...kssssssssk...",
    "....kssmmssk....",
    "....kkssssk.....",
    "..kkybbbbbykk...",
    ".ksyybbbbbbyysk.",
    ".kskkbbBBbbkksk.",
    "..kk.bbbbbb.kk..",
    "....kBBkkBBk....",
    "....kook.ookk...",
]
PUSHER_16_COLORS = {
    "k": INK, "r": CAP, "R": CAP_DARK, "s": SKIN, "S": SKIN_SHADE, "e": INK, "m": (178, 70, 62),
    "y": SHIRT, "b": OVERALL, "B": OVERALL_DARK, "o": BOOT,
}


def draw_pusher(c, z, on_destination=False):
    s = z.s
    if on_destination:
        # The mark peeks out around the pusher, and the light of it shines on
        # the floor at his feet.
        m = s / 2
        if s < 32:
            c.shape(ring(m, m, 8.2, 5.8), GOAL_DARK, ss=z.ss)
            c.shape(ring(m, m, 7.5, 6.4), GOAL, ss=z.ss)
            c.shape(ellipse(m, 14.3, 7.4, 1.9), GOAL, ss=z.ss)
        else:
            c.shape(ring(m, m, 15.6, 12.6), GOAL_DARK, ss=z.ss)
            c.shape(ring(m, m, 14.8, 13.3), GOAL, ss=z.ss)
            c.shape(ellipse(m, s * 0.9, s * 0.40, s * 0.085), GOAL, ss=z.ss)
    if s < 32:
        if not on_destination:
            c.shape(ellipse(8, 15.2, 5.5, 1.4), (0, 0, 0), opacity=0.35, ss=z.ss)
        for y, line in enumerate(PUSHER_16):
            for x, ch in enumerate(line):
                if ch in PUSHER_16_COLORS:
                    c.set(x, y, PUSHER_16_COLORS[ch])
        return
    ss = z.ss
    if not on_destination:
        c.shape(ellipse(16, 29.6, 10, 2.2), (0, 0, 0), opacity=0.35, ss=ss)
    # Boots and legs.
    for bx in (12.0, 20.0):
        c.shape(rounded_rect(bx - 3.6, 26, bx + 3.6, 30.2, 1.6), INK, ss=ss)
        c.shape(rounded_rect(bx - 2.8, 26.6, bx + 2.8, 29.4, 1.2), BOOT, ss=ss)
    # Arms, reaching forward to push.
    for side in (-1, 1):
        ax = 16 + side * 8.5
        c.shape(segment(16 + side * 5, 18.5, ax, 22.5, 2.6), INK, ss=ss)
        c.shape(segment(16 + side * 5, 18.5, ax, 22.5, 1.7), SHIRT, ss=ss)
        c.shape(circle(ax + side * 0.3, 23.3, 2.3), INK, ss=ss)
        c.shape(circle(ax + side * 0.3, 23.3, 1.5), SKIN, ss=ss)
    # Body: shirt and overalls.
    c.shape(rounded_rect(9.2, 16.2, 22.8, 27.6, 4.2), INK, ss=ss)
    c.shape(rounded_rect(10.2, 17.0, 21.8, 26.8, 3.4), SHIRT, ss=ss)
    c.shape(rounded_rect(11.2, 19.4, 20.8, 26.8, 2.4), OVERALL, ss=ss)
    c.shape(rect(12.4, 17.0, 13.8, 20), OVERALL, ss=ss)
    c.shape(rect(18.2, 17.0, 19.6, 20), OVERALL, ss=ss)
    c.shape(rect(14.6, 21.2, 17.4, 23.2), OVERALL_DARK, ss=ss)
    c.shape(rect(15.6, 23.2, 16.4, 26.8), OVERALL_DARK, ss=ss)
    # Head.
    c.shape(circle(16, 10.6, 7.6), INK, ss=ss)
    c.shape(circle(16, 10.6, 6.7), SKIN, ss=ss)
    c.shape(ellipse(16, 15.2, 4.8, 1.6), SKIN_SHADE, opacity=0.45, ss=ss)
    # Cap with a brim.
    cap = lambda x, y: (x - 16) ** 2 + (y - 10.2) ** 2 <= 7.6 ** 2 and y < 8.4
    c.shape(cap, INK, ss=ss)
    c.shape(lambda x, y: (x - 16) ** 2 + (y - 10.2) ** 2 <= 6.7 ** 2 and y < 7.6, CAP, ss=ss)
    c.shape(rounded_rect(7.4, 7.0, 25.6, 9.6, 1.3), INK, ss=ss)
    c.shape(rounded_rect(8.2, 7.6, 24.8, 8.9, 0.6), CAP_DARK, ss=ss)
    c.shape(ellipse(13.6, 4.6, 2.2, 1.0), shade(CAP, 1.3), opacity=0.8, ss=ss)
    # Face.
    for ex in (13.2, 18.8):
        c.shape(ellipse(ex, 11.6, 1.15, 1.5), INK, ss=ss)
        c.shape(circle(ex + 0.4, 11.0, 0.45), (255, 255, 255), ss=ss)
    c.shape(lambda x, y: (x - 16) ** 2 + (y - 12.4) ** 2 <= 3.3 ** 2 and
            (x - 16) ** 2 + (y - 12.4) ** 2 >= 2.3 ** 2 and y > 13.4, INK, ss=ss)
    c.shape(circle(11.2, 13.8, 1.2), (240, 140, 130), opacity=0.5, ss=ss)
    c.shape(circle(20.8, 13.8, 1.2), (240, 140, 130), opacity=0.5, ss=ss)


# ---- the strip -------------------------------------------------------------------

def tile(z, index):
    if index < 16:
        return wall_piece(z, WALL_PIECES[index])
    if index == FILL:
        return fill_piece(z)
    c = floor_tile(z)
    if index in (DESTINATION, PUSHER_ON_DESTINATION, BOX_ON_DESTINATION, SELECTED_BOX_ON_DESTINATION):
        draw_destination(c, z)
    if index in (PUSHER, PUSHER_ON_DESTINATION):
        draw_pusher(c, z, on_destination=index == PUSHER_ON_DESTINATION)
    if index in (BOX, BOX_ON_DESTINATION, SELECTED_BOX, SELECTED_BOX_ON_DESTINATION):
        draw_crate(c, z, on_destination=index in (BOX_ON_DESTINATION, SELECTED_BOX_ON_DESTINATION),
                   selected=index in (SELECTED_BOX, SELECTED_BOX_ON_DESTINATION))
    return c


def strip(s):
    z = Size(s)
    out = Canvas(s * TILE_COUNT, s)
    for index in range(TILE_COUNT):
        out.paste(tile(z, index), index * s, 0)
    return out
