# SPDX-License-Identifier: GPL-3.0-or-later
"""Renders a sample board from a tile strip file, with the painter's rules:
each wall cell gets the piece its four neighbours select, then a fill piece
half a tile right and down from the top-left cell of every 2 x 2 block of
walls. Used to look at the tiles as a player sees them."""

from . import fileformats
from .tiles import WALL_PIECES, FILL, PUSHER, PUSHER_ON_DESTINATION, BOX, BOX_ON_DESTINATION
from .tiles import FLOOR, DESTINATION, SELECTED_BOX, SELECTED_BOX_ON_DESTINATION

# Walls in every shape the pieces must cover: runs, ends, corners, T pieces,
# crosses, a 2 x 2 and a 3 x 3 block, and a lone wall.
SAMPLE_BOARD = [
    "  ##########    ",
    "  #   ##   #### ",
    "### $ ##  .   # ",
    "#  @  $ # ### # ",
    "# # ***.# ### ##",
    "# #.  $   ###  #",
    "#   # #  .+  ..#",
    "## .   ## ##   #",
    " ###############",
]
# Boxes drawn as selected, to see both selected tiles at once.
SAMPLE_SELECTED = [(3, 6), (4, 5)]

PIECE_FOR_JOINS = {joins: index for index, joins in enumerate(WALL_PIECES)}


def cell_tile(board, row, col, selected):
    ch = board[row][col]
    if ch == "#":
        wall = lambda r, c: 0 <= r < len(board) and 0 <= c < len(board[r]) and board[r][c] == "#"
        joins = (int(wall(row - 1, col)), int(wall(row + 1, col)), int(wall(row, col - 1)),
                 int(wall(row, col + 1)))
        return PIECE_FOR_JOINS[joins]
    return {
        " ": FLOOR, ".": DESTINATION, "@": PUSHER, "+": PUSHER_ON_DESTINATION,
        "$": SELECTED_BOX if (row, col) in selected else BOX,
        "*": SELECTED_BOX_ON_DESTINATION if (row, col) in selected else BOX_ON_DESTINATION,
    }[ch]


def render_board(strip_rows, board=SAMPLE_BOARD, selected=SAMPLE_SELECTED, margin=1):
    tile_w = len(strip_rows[0]) // 25
    tile_h = len(strip_rows)
    rows = len(board) + 2 * margin
    cols = max(len(line) for line in board) + 2 * margin
    padded = [" " * cols] * margin + [(" " * margin + line).ljust(cols) for line in board] + \
             [" " * cols] * margin
    selected = {(r + margin, c + margin) for r, c in selected}
    out = [[(0, 0, 0)] * (cols * tile_w) for _ in range(rows * tile_h)]

    def copy(index, x0, y0):
        for y in range(tile_h):
            if 0 <= y0 + y < len(out):
                src = strip_rows[y]
                for x in range(tile_w):
                    if 0 <= x0 + x < len(out[0]):
                        out[y0 + y][x0 + x] = src[index * tile_w + x]

    for r in range(rows):
        for c in range(cols):
            copy(cell_tile(padded, r, c, selected), c * tile_w, r * tile_h)
    for r in range(rows - 1):
        for c in range(cols - 1):
            if all(padded[r + dr][c + dc] == "#" for dr in (0, 1) for dc in (0, 1)):
                copy(FILL, c * tile_w + tile_w // 2, r * tile_h + tile_h // 2)
    return out


def scaled(rows, factor):
    out = []
    for row in rows:
        line = [pixel for pixel in row for _ in range(factor)]
        out.extend([line] * factor)
    return out


def write_previews(strip_path, folder, name, factor):
    with open(strip_path, "rb") as f:
        strip_rows = fileformats.read_bmp24(f.read())
    fileformats.write(f"{folder}/board_{name}.png", fileformats.png(scaled(render_board(strip_rows), factor)))
    # The strip itself, with a dark gap between tiles so each can be told apart.
    tile_w = len(strip_rows[0]) // 25
    gap = 2
    spaced = []
    for row in strip_rows:
        line = []
        for i in range(25):
            line.extend(row[i * tile_w:(i + 1) * tile_w])
            line.extend([(20, 20, 24)] * gap)
        spaced.append(line)
    fileformats.write(f"{folder}/strip_{name}.png", fileformats.png(scaled(spaced, factor)))


def write_toolbar_preview(rows, palette, folder, factor=6):
    """The toolbar strip as the buttons show it: each image on its own raised
    button face, a gap between buttons, scaled up to judge the pixel art."""
    size = len(rows)
    count = len(rows[0]) // size
    gap, frame = 3, 1
    face, light, shadow, back = (192, 192, 192), (255, 255, 255), (128, 128, 128), (64, 64, 70)
    button = size + 2 * frame
    width = count * button + (count + 1) * gap
    height = button + 2 * gap
    out = [[back] * width for _ in range(height)]
    for i in range(count):
        x0 = gap + i * (button + gap)
        y0 = gap
        for y in range(button):
            for x in range(button):
                if y == 0 or x == 0:
                    colour = light
                elif y == button - 1 or x == button - 1:
                    colour = shadow
                else:
                    colour = palette[rows[y - frame][i * size + x - frame]]
                out[y0 + y][x0 + x] = colour if colour is not None else face
    fileformats.write(f"{folder}/toolbar.png", fileformats.png(scaled(out, factor)))


def write_icon_preview(icons, folder, factor=4):
    """The icons over a light and a dark background, to see the edges of the
    transparency; icons are rows of (r, g, b, a)."""
    backgrounds = [(236, 236, 236), (48, 48, 56)]
    largest = max(len(rows) for rows in icons)
    gap = 4
    width = len(backgrounds) * (sum(len(rows) for rows in icons) + gap * len(icons)) + gap
    height = largest + 2 * gap
    out = [[(120, 120, 120)] * width for _ in range(height)]
    x0 = gap
    for background in backgrounds:
        for rows in icons:
            for y in range(largest + 2 * gap - 2):
                for x in range(len(rows) + gap - 2):
                    out[y + 1][x0 - gap // 2 + x + 1] = background
            for y, row in enumerate(rows):
                for x, (r, g, b, a) in enumerate(row):
                    out[gap + y][x0 + x] = tuple((c * a + k * (255 - a)) // 255 for c, k in zip((r, g, b), background))
            x0 += len(rows) + gap
    fileformats.write(f"{folder}/icon.png", fileformats.png(scaled(out, factor)))
