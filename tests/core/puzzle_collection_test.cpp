// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameState.h"
#include "core/PuzzleCollection.h"
#include "support/BoardText.h"
#include "support/TempFolder.h"

namespace kistrel {
namespace {

using Outcome = CollectionSplit::Outcome;
using test_support::rowsOf;
using test_support::TempFolder;

// Splits collection texts into one file per puzzle inside temporary folders, and checks the
// reported outcome together with what is on disk afterwards. The two constants hold the same two
// puzzles in the two forms a collection can take. Several tests split once to get a finished
// folder, change something in it and split again: a folder that still holds the puzzles is reused,
// while one that differs is refused and left alone. The work goes through a hidden folder beside
// the collection, so leftovers of that are tested too.
constexpr const char* kSeparated = "Header of the file\n;1\n###\n#@#\n###\nTitle: First\nAuthor: Ann\n;2\n####\n#@.#\n";
// Blank lines part the puzzles here, so the opening words form a block without rows and are not
// counted. In both texts the second puzzle has no title or author, which brings the fallback title
// into play.
constexpr const char* kBlankSeparated = "Some collection\n\n###\n#@#\n###\nTitle: First\nAuthor: Ann\n\n####\n#@.#\n";

// Reads a split file with the game state's own reader, which shows that the written bytes are a
// puzzle it understands.
GameState readBack(const std::string& path) {
  GameState game{};
  game.reset();
  game.readPuzzle(path);
  return game;
}

TEST(PuzzleCollection, BothFormsAreCountedAndSplitIntoAFolderNamedAfterTheFile) {
  for (const char* text : {kSeparated, kBlankSeparated}) {
    TempFolder folder;
    const std::string path = folder.write("set.txt", text);
    EXPECT_EQ(countCollectionPuzzles(path), 2) << text;

    const CollectionSplit split = splitCollection(path);
    EXPECT_EQ(split.outcome, Outcome::Written) << text;
    EXPECT_EQ(split.puzzles, 2);
    EXPECT_EQ(split.firstPuzzle, folder.file("set/set_1.xsb"));
    // The files are puzzle files as Save as writes them: the collection's
    // own title and author, else the file's name and the number.
    EXPECT_EQ(folder.read("set/set_1.xsb"), "###\r\n#@#\r\n###\r\nAuthor:Ann\r\nTitle:First");
    EXPECT_EQ(folder.read("set/set_2.xsb"), "####\r\n#@.#\r\nAuthor:\r\nTitle:set 2");
    const GameState second = readBack(folder.file("set/set_2.xsb"));
    EXPECT_EQ(rowsOf(second.board, 2), "####|#@.#");
    EXPECT_EQ(second.titleText(), "set 2");
    // Nothing is left of the hidden folder it was written in.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2) << text;
  }
}

TEST(PuzzleCollection, AFolderThatHoldsTheSplitPuzzlesIsUsedAsItIs) {
  TempFolder folder;
  const std::string path = folder.write("set.txt", kSeparated);
  ASSERT_EQ(splitCollection(path).outcome, Outcome::Written);
  // Files added after the split are no part of it: neither solutions nor notes keep the folder
  // from counting as already split, and the solutions must come through unchanged.
  folder.write("set/set_1.slt", "uu\r\nuu\r\nuu\r\nuu");
  folder.write("set/notes.txt", "mine");

  const CollectionSplit again = splitCollection(path);
  EXPECT_EQ(again.outcome, Outcome::AlreadySplit);
  EXPECT_EQ(again.puzzles, 2);
  EXPECT_EQ(again.firstPuzzle, folder.file("set/set_1.xsb"));
  EXPECT_EQ(folder.read("set/set_1.slt"), "uu\r\nuu\r\nuu\r\nuu");
  EXPECT_FALSE(folder.exists("set/set_3.xsb"));
}

TEST(PuzzleCollection, AnythingElseOfTheFoldersNameIsNeverWritten) {
  struct Case {
    const char* name;
    // The lambdas below convert to a plain function pointer only because they capture nothing; a
    // case has to work through the folder it is given.
    void (*prepare)(const TempFolder&);
  };
  const Case cases[] = {
      {"a changed puzzle", [](const TempFolder& f) { f.write("set/set_2.xsb", "#####\r\nAuthor:\r\nTitle:mine"); }},
      {"a missing puzzle", [](const TempFolder& f) { std::filesystem::remove(f.path() / "set" / "set_2.xsb"); }},
      {"a file of that name",
       [](const TempFolder& f) {
         std::filesystem::remove_all(f.path() / "set");
         f.write("set", "not a folder");
       }},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    const std::string path = folder.write("set.txt", kSeparated);
    ASSERT_EQ(splitCollection(path).outcome, Outcome::Written);
    c.prepare(folder);
    // Read after the case has spoiled the folder, so the second split is held to what it found: a
    // changed or removed set_2.xsb must not be put right behind the player's back.
    const std::string before1 = folder.read("set/set_1.xsb");
    const std::string before2 = folder.read("set/set_2.xsb");
    EXPECT_EQ(splitCollection(path).outcome, Outcome::FolderTaken) << c.name;
    EXPECT_EQ(folder.read("set/set_1.xsb"), before1) << c.name;
    EXPECT_EQ(folder.read("set/set_2.xsb"), before2) << c.name;
  }
}

TEST(PuzzleCollection, WhatAKilledSplitLeftIsClearedFirst) {
  TempFolder folder;
  const std::string path = folder.write("set.txt", kSeparated);
  std::filesystem::create_directory(folder.path() / ".~set.split");
  // The hidden folder's name comes from the collection's, and set_1.xsb is a name the split itself
  // writes, which makes this a leftover. Its text is no puzzle, so the full text found in
  // set/set_1.xsb below shows that it was written anew.
  folder.write(".~set.split/set_1.xsb", "half");
  EXPECT_EQ(splitCollection(path).outcome, Outcome::Written);
  EXPECT_FALSE(folder.exists(".~set.split"));
  EXPECT_EQ(folder.read("set/set_1.xsb"), "###\r\n#@#\r\n###\r\nAuthor:Ann\r\nTitle:First");

  // A hidden folder of that name holding anything else is not ours to empty.
  TempFolder other;
  const std::string otherPath = other.write("set.txt", kSeparated);
  std::filesystem::create_directory(other.path() / ".~set.split");
  other.write(".~set.split/keep.txt", "keep");
  // No split writes a keep.txt, so the hidden folder cannot be cleared; the split gives up and
  // leaves no set folder behind.
  EXPECT_EQ(splitCollection(otherPath).outcome, Outcome::Failed);
  EXPECT_EQ(other.read(".~set.split/keep.txt"), "keep");
  EXPECT_FALSE(other.exists("set"));
}

TEST(PuzzleCollection, PlacesAndFilesThatCannotBeRead) {
  EXPECT_EQ(collectionPlaceFor("/a/b/set.txt").folder, "/a/b/set");
  EXPECT_EQ(collectionPlaceFor("/a/b/set.txt").puzzlePath(3), "/a/b/set/set_3.xsb");
  // Without an extension to drop, the folder would have the collection's own path, which the file
  // already takes, so _puzzles is added. The dot in b.c belongs to the parent folder and is not
  // taken for an extension.
  EXPECT_EQ(collectionPlaceFor("/a/b.c/levels").folder, "/a/b.c/levels_puzzles");
  EXPECT_EQ(collectionPlaceFor("/a/b.c/levels").base, "levels");

  TempFolder folder;
  EXPECT_EQ(countCollectionPuzzles(folder.file("missing.txt")), 0);
  EXPECT_EQ(splitCollection(folder.file("missing.txt")).outcome, Outcome::Failed);
  // A folder in place of a file counts as no puzzles, just as a missing file does.
  EXPECT_EQ(countCollectionPuzzles(folder.path().string()), 0);
  EXPECT_FALSE(folder.exists("missing"));
}

}  // namespace
}  // namespace kistrel
