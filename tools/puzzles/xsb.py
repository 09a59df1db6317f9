# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading and writing .xsb puzzle files the way the game does.

Reading: a line whose first character is one of " #$*+.@" is a board row;
"Title:" and "Author:" lines carry title and author, the last of each kind
winning. Writing: the rows without trailing spaces, each ending in CR LF,
then "Author:" and the author with CR LF, then "Title:" and the title with no
line end, byte for byte what the game's own writer produces.
"""

from __future__ import annotations

from dataclasses import dataclass

ROW_CHARACTERS = " #$*+.@"


@dataclass
class PuzzleFile:
    rows: list[str]
    title: str = ""
    author: str = ""


def parse(text: str) -> PuzzleFile:
    result = PuzzleFile(rows=[])
    for line in text.split("\n"):
        if line.endswith("\r"):
            line = line[:-1]
        if line and line[0] in ROW_CHARACTERS:
            result.rows.append(line)
        elif line.startswith("Author:"):
            result.author = line[len("Author:"):]
        elif line.startswith("Title:"):
            result.title = line[len("Title:"):]
    return result


def read(path: str) -> PuzzleFile:
    with open(path, "r", encoding="latin-1", newline="") as f:
        return parse(f.read())


def format_file(puzzle: PuzzleFile) -> bytes:
    text = "".join(row.rstrip() + "\r\n" for row in puzzle.rows if row.rstrip())
    text += "Author:" + puzzle.author + "\r\nTitle:" + puzzle.title
    return text.encode("latin-1")


def write(path: str, puzzle: PuzzleFile) -> None:
    with open(path, "wb") as f:
        f.write(format_file(puzzle))
