// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer entry for the collection converter: any input gives one file per
// separator, each holding the puzzle's lines and then its title and author
// lines, and nothing else in the folder but what was there.
#include <filesystem>
#include <string>

#include "FuzzFolder.h"
#include "core/CollectionConverter.h"
#include "core/TextFile.h"

using kistrel::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const kistrel::fuzz::FuzzFolder folder;
  folder.clear();
  const std::string input = folder.write("set.txt", data, size);

  // The separators as the converter's reader sees them.
  int separators = 0;
  {
    auto lines = kistrel::LineReader::open(input);
    require(lines.has_value());
    std::string_view line;
    while (lines->next(line)) separators += line.starts_with(';') && lines->startsLine();
  }

  const kistrel::ConversionResult result = kistrel::convertCollection(input, "Author", "Title");
  require(!result.writeFailed);
  require(result.puzzlesWritten == separators);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    ++files;
    const std::string name = entry.path().filename().string();
    if (name == "set.txt") continue;
    require(name.starts_with("set_") && name.ends_with(".xsb") && name != "set_0.xsb");
    const int number = std::stoi(name.substr(4));
    require(number >= 1 && number <= separators);
    // A puzzle file holds at most the whole input, two line ends for each of
    // its bytes and its own two lines.
    const auto text = kistrel::readFilePrefix(entry.path().string(), 3 * size + 4096);
    require(text.has_value() && !text->cut);
    require(text->bytes.ends_with("Title:Title " + std::to_string(number) + "\r\nAuthor:Author\r\n"));
  }
  require(files == separators + 1);
  return 0;
}
