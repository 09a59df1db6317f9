#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the seed corpora of the text-file fuzz targets: fuzz/corpus/puzzle/,
solution/, settings/ and converter/ (the bitmap seeds in fuzz/corpus/bmp/ come
from tools/make_assets.py).

    python3 tools/fuzz_corpus.py           # rewrite the seed files
    python3 tools/fuzz_corpus.py --check   # only compare; exit 1 if out of date

Each seed is a small file of the kind its target reads, well formed or
damaged in one of the ways the readers must survive, so that the fuzzer
starts from every branch of the format instead of finding them by chance.
Standard library only; the same run always writes the same bytes.
"""

import argparse
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(TOOLS)
CORPUS = os.path.join(ROOT, "fuzz", "corpus")

CRLF = b"\r\n"


def lines(*rows, end=CRLF, last_end=True):
    text = end.join(row.encode("latin-1") if isinstance(row, str) else row for row in rows)
    return text + (end if last_end else b"")


def puzzle_seeds():
    corridor = ["#######", "#@ $ .#", "#######"]
    two_boxes = ["######", "#@$ .#", "# $ .#", "#    #", "######"]
    seeds = {
        "empty.xsb": b"",
        "corridor.xsb": lines(*corridor, "Author:Kistrel", "Title:Corridor", last_end=False),
        "two_boxes_lf.xsb": lines(*two_boxes, "Title:Two", end=b"\n"),
        "comments_between_rows.xsb": lines("; a comment", "", "#####", "", "#@$.#", "Comment", "#####",
                                           "Title: spaced", "Title:later wins", "title:ignored"),
        "box_on_goal_and_pusher_on_goal.xsb": lines("#####", "#+$ #", "# * #", "# . #", "#####"),
        "no_pusher.xsb": lines("#####", "# $.#", "#####"),
        "two_pushers.xsb": lines("######", "#@$.@#", "######"),
        "long_row.xsb": lines("#" * 260, "#@" + " " * 250 + "$.#", "#" * 260),
        "fifty_rows.xsb": lines(*(["#" + " " * 46 + "#"] * 24 + ["#@$." + " " * 43 + "#"] + ["#" * 48] * 25)),
        "long_title_and_author.xsb": lines(*corridor, "Author:" + "a" * 120, "Title:" + "t" * 300),
        "carriage_returns_inside.xsb": b"#####\r#@$.#\r\r\n#####\r",
        "high_bytes.xsb": lines(*corridor, "Title:\x80\x93q\x94\xff"),
    }
    # The bundled puzzles as the game ships them.
    folder = os.path.join(ROOT, "puzzles")
    for name in sorted(os.listdir(folder))[:6]:
        if name.endswith(".xsb"):
            with open(os.path.join(folder, name), "rb") as f:
                seeds["bundled_" + name] = f.read()
    return seeds


# The solution fuzz target plays this puzzle; its shortest solution is below.
SOLVED_BY = "RRlldRR"


def solution_seeds():
    s = SOLVED_BY.encode()
    return {
        "empty.slt": b"",
        "first_shape.slt": CRLF.join([s] * 4),
        "rewritten_shape.slt": CRLF.join([s, b"RRldlRR", s, b"RRlldRR"]) + CRLF,
        "zero_move_lines.slt": CRLF * 3,
        "zero_move_rewritten.slt": CRLF * 4,
        "only_two_lines.slt": s + CRLF + s,
        "stale_letters.slt": CRLF.join([b"llll", b"UUUU", b"rRrR", b"DdDd"]),
        "blocked_redo.slt": CRLF.join([b"l", b"l", b"l", b"l"]),
        "longer_than_a_history.slt": b"r" * 10000 + CRLF + s + CRLF + s + CRLF + s,
        "line_feeds_only.slt": b"\n".join([s] * 4),
        "not_letters.slt": CRLF.join([b"RR ll", b"xyz", b"\x00\x01", s]),
        "lone_carriage_return.slt": s + b"\r",
    }


def settings_seeds():
    return {
        "defaults.ini": b"Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840",
        "empty.ini": b"",
        "only_top.ini": b"Top:100",
        "other_order.ini": lines("Right:900", "Bottom:700", "Left:50", "Top:40", end=b"\n"),
        "lower_case_and_repeats.ini": lines("top:5", "Top:6", "Top:7", "Left: \t-12x", "Bottom:+30"),
        "beyond_32_bits.ini": lines("Top:-2147483648", "Left:99999999999999", "Bottom:2147483647",
                                    "Right:-99999999999"),
        "long_line.ini": lines("Top:" + "9" * 300, "Left:1"),
        "off_every_screen.ini": b"Top:5000\r\nLeft:6000\r\nBottom:5400\r\nRight:6500",
    }


def converter_seeds():
    puzzle = ["#####", "#@$.#", "#####"]
    return {
        "empty.txt": b"",
        "header_and_three.txt": lines("Collection header", "", "; 1", *puzzle, "Title:Own title", "; 2",
                                      *puzzle, "; 3", *puzzle),
        "begins_with_separator.txt": lines("; first", *puzzle),
        "separator_last.txt": lines("; 1", *puzzle, ";"),
        "separators_in_a_row.txt": lines(";", ";", ";", *puzzle),
        "no_separator.txt": lines(*puzzle),
        "separator_after_each.txt": lines(*puzzle, "; 1", *puzzle, "; 2", end=b"\n"),
        "long_lines.txt": lines("; 1", "#" * 450, ";" + "x" * 300, "y" * 199),
        "no_final_line_end.txt": lines("; 1", *puzzle, last_end=False),
    }


TARGETS = {
    "puzzle": puzzle_seeds,
    "solution": solution_seeds,
    "settings": settings_seeds,
    "converter": converter_seeds,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the files; exit 1 if they differ")
    args = parser.parse_args()
    stale = []
    for target, make in TARGETS.items():
        folder = os.path.join(CORPUS, target)
        seeds = make()
        present = set(os.listdir(folder)) if os.path.isdir(folder) else set()
        for name, data in sorted(seeds.items()):
            path = os.path.join(folder, name)
            current = None
            if name in present:
                with open(path, "rb") as f:
                    current = f.read()
            if current == data:
                continue
            stale.append(f"{target}/{name}")
            if not args.check:
                os.makedirs(folder, exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)
        for name in sorted(present - set(seeds)):
            stale.append(f"{target}/{name} (not a seed)")
            if not args.check:
                os.remove(os.path.join(folder, name))
    if args.check:
        for name in stale:
            print(f"out of date: fuzz/corpus/{name}")
        return 1 if stale else 0
    for name in stale:
        print(f"wrote fuzz/corpus/{name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
