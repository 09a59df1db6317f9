// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FolderListing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "support/TempFolder.h"

namespace kistrel {
namespace {

using Names = std::vector<std::string>;

// Checks the order in which names are listed and which entries a folder listing takes. Rows of
// name pairs go through naturalLess both ways round, so a comparison that says yes to both fails
// as surely as one that says no. The FolderListing fixture then puts real files in a fresh
// temporary folder for each test and compares what listFolder returns, order included.
struct OrderCase {
  const char* smaller;
  const char* larger;
};

// Names the CTest cases after their rows.
void PrintTo(const OrderCase& row, std::ostream* out) {
  *out << '\'' << row.smaller << "' before '" << row.larger << '\'';
}

class NaturalOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(NaturalOrder, PutsTheSmallerNameFirstAndNeverBoth) {
  const OrderCase& row = GetParam();
  EXPECT_TRUE(naturalLess(row.smaller, row.larger)) << row.smaller << " < " << row.larger;
  EXPECT_FALSE(naturalLess(row.larger, row.smaller)) << row.larger << " < " << row.smaller;
}

// Digit runs compare by value: set_2 comes before set_10 because 2 is below 10, though by bytes
// '1' precedes '2'. When all else ties, bytes decide: a01 comes before a1 as '0' is below '1'.
INSTANTIATE_TEST_SUITE_P(
    Rows, NaturalOrder,
    ::testing::Values(OrderCase{"set_2.xsb", "set_10.xsb"}, OrderCase{"9", "10"}, OrderCase{"x9y", "x10y"},
                      OrderCase{"level", "level1"}, OrderCase{"a.xsb", "B.xsb"},  // letters without regard to case
                      OrderCase{"B", "c"}, OrderCase{"A", "a"},                  // equal but for case: exact bytes
                      OrderCase{"a01", "a1"},                                    // equal numbers: exact bytes
                      OrderCase{"a007b", "a7c"},                                 // the number ties, the rest decides
                      OrderCase{"n99999999999999999999", "n100000000000000000000"},  // past 64 bits
                      OrderCase{"1", "a"}, OrderCase{"", "0"}));

TEST(NaturalOrder, IsIrreflexive) {
  // Sorting needs a strict order; one that put a name before itself would make std::sort
  // undefined.
  for (const char* name : {"", "a", "10", "a01b"}) EXPECT_FALSE(naturalLess(name, name)) << name;
}

class FolderListing : public ::testing::Test {
 protected:
  test_support::TempFolder folder;
  std::string path() const { return folder.path().string(); }
};

TEST_F(FolderListing, ListsMatchingFilesInNaturalOrderWithTheExtensionInAnyCase) {
  // The last two are near misses for *.xsb: one extension runs a letter longer, the other name has
  // no dot.
  for (const char* name : {"set_10.xsb", "set_2.xsb", "Set_3.XSB", "set_1.xsb", "notes.txt", "set_4.xsbx", "xsb"}) {
    folder.write(name, "");
  }
  std::filesystem::create_directory(folder.path() / "set_5.xsb");  // a folder is no puzzle

  EXPECT_EQ(listFolder(path(), "*.xsb"), (Names{"set_1.xsb", "set_2.xsb", "Set_3.XSB", "set_10.xsb"}));
  EXPECT_EQ(listFolder(path(), "*.TXT"), (Names{"notes.txt"}));
  // This pattern takes every file, even xsb without a dot, but still no folder.
  EXPECT_EQ(listFolder(path(), "*.*"),
            (Names{"notes.txt", "set_1.xsb", "set_2.xsb", "Set_3.XSB", "set_4.xsbx", "set_10.xsb", "xsb"}));
}

TEST_F(FolderListing, AnEmptyFolderNameIsTheWorkingFolder) {
  folder.write("b.xsb", "");
  folder.write("a.xsb", "");
  const std::filesystem::path before = std::filesystem::current_path();
  // The working folder belongs to the whole process, so it is put back before the result is
  // checked.
  std::filesystem::current_path(folder.path());
  const Names names = listFolder("", "*.xsb");
  std::filesystem::current_path(before);
  EXPECT_EQ(names, (Names{"a.xsb", "b.xsb"}));
}

TEST_F(FolderListing, AFolderThatCannotBeReadListsNothing) {
  // A readable folder without files gives the same empty list as the failures below, so the result
  // alone cannot tell them apart.
  EXPECT_TRUE(listFolder(path(), "*.xsb").empty());
  EXPECT_TRUE(listFolder((folder.path() / "missing").string(), "*.*").empty());
  folder.write("plain.xsb", "");
  EXPECT_TRUE(listFolder(folder.file("plain.xsb"), "*.*").empty());  // a file, not a folder
}

}  // namespace
}  // namespace kistrel
