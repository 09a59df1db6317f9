// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kistrel {

struct ConversionResult {
  int puzzlesWritten = 0;    // puzzle files now in place
  bool writeFailed = false;  // at least one puzzle file could not be written
  bool cancelled = false;    // stopped before the end of the input
};

// Told, after each puzzle, how many puzzle files are written so far; answers
// false to stop the conversion there.
using ConversionProgress = std::function<bool(int puzzlesWritten)>;

// Splits a text file of many puzzles, each introduced by a line beginning with
// ";" (a line longer than 199 characters is read in pieces, and only its
// first piece can be such a separator), into files named base_1.xsb,
// base_2.xsb, ... beside the input (base is the input path cut before the
// last "." of its file name, the whole path when the file name has none).
// Each file holds the puzzle's lines, then "Title:" title, a space and the
// file's number, then "Author:" author, every line ending in CR LF. Lines
// before the first separator are dropped (and a stale base_0.xsb removed).
// An input that cannot be read gives no file.
//
// The input is streamed line by line, so a collection of any size is split in
// constant memory. Every file is written as FileReplacement writes: it takes
// its name only complete, an existing one is replaced whole and only once its
// new content is on the disk, and base_N.slt, the solutions of the puzzle
// that stood there (and, for a base_N.xsb kept as a link, the solution file
// beside its target), goes before the new puzzle takes the name, unless the
// new puzzle's board rows are those of the puzzle file there: a conversion
// run again for another title or author keeps the solutions. Old solutions
// that cannot be removed keep the new puzzle from the name (writeFailed).
// All files are on the disk when the conversion returns; they are flushed
// together, in batches, rather than one by one.
//
// A conversion that `progress` stops leaves every puzzle done so far whole in
// place, and the rest of the input unconverted.
ConversionResult convertCollection(const std::string& inputPath, std::string_view author, std::string_view title,
                                   const ConversionProgress& progress = {});

}  // namespace kistrel
