// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "core/TextCut.h"

namespace kistrel {
namespace {

// Checks that cutting a text to a number of bytes does not split a UTF-8 character. The table
// calls the cutting function directly with a text and a limit; the second test goes through the
// title and author setters of a game, which have fixed limits of their own.
struct CutCase {
  const char* name;
  std::string text;
  std::size_t limit;
  std::string kept;
};

TEST(TextCut, CutsAtTheLimitOrWhereTheCharacterThereStarts) {
  // Limits count bytes, not characters. In "Caf\xC3\xA9s" with limit 4 the cut would fall between
  // C3 and A9, so it moves back to 3 and leaves "Caf". A hex escape takes in any hex digits that
  // follow it, so the letter after one must not be a to f.
  const CutCase cases[] = {
      {"short enough", "Caf\xC3\xA9", 5, "Caf\xC3\xA9"},
      {"plain bytes", "abcdef", 4, "abcd"},
      {"before a whole character", "Caf\xC3\xA9", 3, "Caf"},
      {"inside a two-byte character", "Caf\xC3\xA9s", 4, "Caf"},
      {"after a whole character", "Caf\xC3\xA9s", 5, "Caf\xC3\xA9"},
      {"inside a three-byte character, after its lead", "a\xE2\x82\xAC", 2, "a"},
      {"inside a three-byte character, after two bytes", "a\xE2\x82\xAC", 3, "a"},
      {"inside a four-byte character", "a\xF0\x9F\x98\x80z", 4, "a"},
      {"a limit of 0", "\xC3\xA9", 0, ""},
      {"a lead cut off at the limit", "ab\xC3\xA9", 2, "ab"},
      // Windows-1252 text: no UTF-8 character is cut, the limit holds.
      {"a lone 8-bit letter", "Caf\xE9s", 4, "Caf\xE9"},
      {"an 8-bit letter before a byte that looks continued", "a\xE9\x80x", 2, "a\xE9"},
      {"continuation bytes without a lead", "a\x80\x80\x80\x80", 3, "a\x80\x80"},
      {"a lead of a longer character than its bytes", "a\xC3\xA9\xA9", 3, "a\xC3\xA9"},
  };
  for (const CutCase& c : cases) EXPECT_EQ(std::string(cutToFit(c.text, c.limit)), c.kept) << c.name;
}

// Title and author keep their byte limits, 79 and 39, and stay whole UTF-8.
TEST(TextCut, TitleAndAuthorAreCutAtACharacter) {
  const std::string accented = std::string(72, 't') + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // 76 characters, 80 bytes
  GameState game{};
  game.reset();
  game.setTitle(accented);
  // Byte 79 would be the first half of the last accented letter, so the cut moves back to 78: 72
  // plain letters and three whole pairs.
  EXPECT_EQ(game.titleText(), accented.substr(0, 78));
  game.setAuthor(std::string(38, 'a') + "\xE2\x82\xAC");
  // The three-byte character starts at byte 38; a limit of 39 would keep its lead alone.
  EXPECT_EQ(game.authorText(), std::string(38, 'a'));
  char title[kTitleSize];
  char author[kAuthorSize];
  game.getTitleAuthor(title, author);
  EXPECT_EQ(std::string(title), accented.substr(0, 78));
}

}  // namespace
}  // namespace kistrel
