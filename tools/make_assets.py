#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Regenerates every picture and sound Kistrel ships, the embedded copies of
the toolbar strip and the icon, and the fuzzer's seed files.

    python3 tools/make_assets.py            # everything
    python3 tools/make_assets.py --preview  # also sample boards in tools/preview/

Standard library only; the same run always writes the same bytes.
"""

import argparse
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
sys.path.insert(0, TOOLS)

from assets import desktop_icons, embed, fileformats, fuzzseeds, icon, preview, sound, tiles, toolbar  # noqa: E402


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    fileformats.write(path, data)
    print(f"wrote {relative} ({len(data)} bytes)")
    return data


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", action="store_true", help="render sample boards to tools/preview/")
    args = parser.parse_args()

    write("resources/default.bmp", fileformats.bmp24(tiles.strip(16).rows8()))
    write("resources/default_32.bmp", fileformats.bmp24(tiles.strip(32).rows8()))

    rows, palette = toolbar.strip()
    embedded = {"toolbar.bmp": write("resources/toolbar.bmp", fileformats.bmp4(rows, palette))}
    icons = {size: icon.icon(size).rows8_alpha() for size in (32, 16)}
    for size, rows8 in icons.items():
        name = f"icon_{size}.bmp"
        embedded[name] = write(f"resources/{name}", fileformats.bmp32_alpha(rows8))

    write("resources/fail.wav", fileformats.wav16_mono(sound.samples(), sound.RATE))

    for size in desktop_icons.SIZES:
        rows8 = icons[size] if size in icons else desktop_icons.png_rows(size)
        write(f"packaging/icons/hicolor/{size}x{size}/apps/kistrel.png", fileformats.png(rows8, alpha=True))
    write("packaging/icons/hicolor/scalable/apps/kistrel.svg", desktop_icons.svg().encode())

    write("resources/generated/EmbeddedImages.h", embed.HEADER.encode())
    write("resources/generated/EmbeddedImages.cpp", embed.source(embedded).encode())

    seeds = dict(fuzzseeds.seeds())
    seeds["toolbar.bmp"] = embedded["toolbar.bmp"]
    seeds["icon_16.bmp"] = embedded["icon_16.bmp"]
    for name, data in sorted(seeds.items()):
        write(f"fuzz/corpus/bmp/{name}", data)

    if args.preview:
        folder = os.path.join(TOOLS, "preview")
        os.makedirs(folder, exist_ok=True)
        preview.write_previews(os.path.join(ROOT, "resources", "default.bmp"), folder, "16", 4)
        preview.write_previews(os.path.join(ROOT, "resources", "default_32.bmp"), folder, "32", 2)
        preview.write_toolbar_preview(rows, palette, folder)
        preview.write_icon_preview([icons[32], icons[16]], folder)
        print("wrote tools/preview/board_16.png, board_32.png, strip_16.png, strip_32.png, toolbar.png, icon.png")


if __name__ == "__main__":
    main()
