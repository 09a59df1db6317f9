#include "core/CollectionConverter.h"

#include "core/TextFile.h"

namespace kistrel {

namespace {

std::string outputPath(const std::string& base, int number) {
  return base + "_" + std::to_string(number) + ".xsb";
}

}  // namespace

ConversionResult convertCollection(const std::string& inputPath, std::string_view author,
                                   std::string_view title) {
  ConversionResult result;
  const auto input = readWholeFile(inputPath);
  if (!input) return result;

  const std::size_t dot = inputPath.rfind('.');
  const std::string base = dot == std::string::npos ? inputPath : inputPath.substr(0, dot);

  // Each puzzle is gathered whole and then written in one piece, so a puzzle
  // file that existed before is either replaced completely or left alone.
  int number = 0;
  std::string puzzle;
  auto finishPuzzle = [&] {
    puzzle += "Title:";
    puzzle += title;
    puzzle += ' ';
    puzzle += std::to_string(number);
    puzzle += "\r\n";
    puzzle += "Author:";
    puzzle += author;
    puzzle += "\r\n";
    // Number 0 gathers the header before the first separator, which is not
    // a puzzle and is not kept.
    if (number > 0) {
      if (writeFileAtomically(outputPath(base, number), puzzle)) {
        ++result.puzzlesWritten;
      } else {
        result.writeFailed = true;
      }
    }
    puzzle.clear();
  };

  LineReader lines(*input);
  std::string_view line;
  while (lines.next(line)) {
    if (line.starts_with(';')) {
      finishPuzzle();
      ++number;
    } else {
      puzzle += line;
      puzzle += "\r\n";
    }
  }
  finishPuzzle();
  removeFile(outputPath(base, 0));
  return result;
}

}  // namespace kistrel
