// SPDX-License-Identifier: GPL-3.0-or-later
// The one rule that splits a path at its last separator, as Next, the
// writers' temporaries, the converter and the files beside the executable
// take it.
#include "core/Paths.h"

#include <gtest/gtest.h>

namespace kistrel {
namespace {

struct PathCase {
  const char* path;
  const char* folderPart;
  const char* name;
  const char* folder;
};

TEST(Paths, SplitAtTheLastSeparator) {
  const PathCase cases[] = {
      {"/home/ann/puzzles/one.xsb", "/home/ann/puzzles/", "one.xsb", "/home/ann/puzzles"},
      {"puzzles/one.xsb", "puzzles/", "one.xsb", "puzzles"},
      {"one.xsb", "", "one.xsb", "."},
      {"/one.xsb", "/", "one.xsb", "/"},
      {"my.puzzles/collection", "my.puzzles/", "collection", "my.puzzles"},
      {"folder/", "folder/", "", "folder"},
      {"", "", "", "."},
#ifndef _WIN32
      {"a\\b.xsb", "", "a\\b.xsb", "."},  // a backslash is part of the name here
#endif
  };
  for (const PathCase& c : cases) {
    EXPECT_EQ(folderPartOf(c.path), c.folderPart) << c.path;
    EXPECT_EQ(nameOf(c.path), c.name) << c.path;
    EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
  }
}

}  // namespace
}  // namespace kistrel
