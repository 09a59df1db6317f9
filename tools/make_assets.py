#!/usr/bin/env python3
"""Regenerates every picture and sound Kistrel ships, and the embedded copies
of the toolbar strip and the icon. Run from anywhere:

    python3 tools/make_assets.py            # everything
    python3 tools/make_assets.py --preview  # also the preview pictures
"""

import argparse
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
sys.path.insert(0, TOOLS)

from assets import fileformats, preview, tiles  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", action="store_true", help="render sample boards to tools/preview/")
    args = parser.parse_args()

    resources = os.path.join(ROOT, "resources")
    for size, name in ((16, "default.bmp"), (32, "default_32.bmp")):
        path = os.path.join(resources, name)
        fileformats.write(path, fileformats.bmp24(tiles.strip(size).rows8()))
        print("wrote", os.path.relpath(path, ROOT))

    if args.preview:
        folder = os.path.join(TOOLS, "preview")
        os.makedirs(folder, exist_ok=True)
        preview.write_previews(os.path.join(resources, "default.bmp"), folder, "16", 4)
        preview.write_previews(os.path.join(resources, "default_32.bmp"), folder, "32", 2)
        print("wrote previews to", os.path.relpath(folder, ROOT))


if __name__ == "__main__":
    main()
