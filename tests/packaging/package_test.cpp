// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package from `cpack -G DEB` (the packaging.cpack fixture): its
// fields and contents as dpkg-deb lists them, and the program unpacked into a
// temporary root and started from there.
#include <gtest/gtest.h>

#include "InstalledProgram.h"

namespace kistrel::packaging_test {
namespace {

fs::path package() {
  for (const fs::directory_entry& entry : fs::directory_iterator(KISTREL_PACKAGE_FOLDER)) {
    if (entry.path().extension() == ".deb") return entry.path();
  }
  return {};
}

std::string field(std::string_view name) {
  const CommandResult result = shellCommand("dpkg-deb -f " + quoted(package()) + " " + std::string(name));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::string value = result.output;
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

TEST(DebianPackage, IsVersion018InGamesWithItsLibrariesAsDependencies) {
  ASSERT_FALSE(package().empty()) << "no package in " << KISTREL_PACKAGE_FOLDER;
  EXPECT_EQ(package().filename().string().substr(0, 13), "kistrel_0.18_");
  EXPECT_EQ(field("Package"), "kistrel");
  EXPECT_EQ(field("Version"), "0.18");
  EXPECT_EQ(field("Section"), "games");
  // From the shared libraries the executable links, by dpkg-shlibdeps.
  const std::string depends = field("Depends");
  for (const char* library : {"libc6 (>=", "libstdc++6 (>=", "libqt6core6 (>=", "libqt6gui6 (>=",
                              "libqt6widgets6 (>=", "libqt6multimedia6 (>="}) {
    EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
  }
}

// As a distribution's packager checks it: no error and no warning, and
// every info and pedantic note mended or overridden in the package.
TEST(DebianPackage, PassesLintian) {
  if (shellCommand("command -v lintian").exitCode != 0) GTEST_SKIP() << "lintian is not installed";
  const CommandResult result = shellCommand("lintian --pedantic --display-info " + quoted(package()));
  for (const std::string& line : lines(result.output)) {
    EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
  }
  EXPECT_NE(result.exitCode, -1) << result.output;
}

// The package's own changelog, made from NEWS: lintian reads it for the
// version and the maintainer.
TEST(DebianPackage, ChangelogIsNewsInDebiansForm) {
  const CommandResult changelog = shellCommand("dpkg-deb --fsys-tarfile " + quoted(package()) +
                                               " | tar -xOf - ./usr/share/doc/kistrel/changelog.gz | zcat");
  ASSERT_EQ(changelog.exitCode, 0) << changelog.output;
  EXPECT_TRUE(changelog.output.starts_with("kistrel (0.18) unstable; urgency=medium\n\n  * Licensed under"))
      << changelog.output;
  EXPECT_NE(changelog.output.find("\n -- Kistrel developers <developers@kistrel.org>  Fri, 25 Dec 2026 00:00:00 +0000\n"),
            std::string::npos);
  EXPECT_NE(changelog.output.find("\nkistrel (0.17) unstable;"), std::string::npos);
  EXPECT_EQ(field("Maintainer"), "Kistrel developers <developers@kistrel.org>");
}

TEST(DebianPackage, HoldsTheInstalledTreeUnderUsr) {
  const CommandResult listing = shellCommand("dpkg-deb -c " + quoted(package()));
  ASSERT_EQ(listing.exitCode, 0) << listing.output;
  // Lines "MODE OWNER SIZE DATE TIME PATH[ -> TARGET]": the paths and links.
  std::set<std::string> paths;
  for (const std::string& line : lines(listing.output)) {
    const std::size_t at = line.find(" ./");
    if (at != std::string::npos) paths.insert(line.substr(at + 1));
  }
  const char* const expected[] = {
      "./usr/games/kistrel -> ../lib/kistrel/kistrel",
      "./usr/games/kistrel-solve",
      "./usr/lib/kistrel/kistrel",
      "./usr/lib/kistrel/installation.ini",
      "./usr/lib/kistrel/plugins/kistrel-sound.so",
      "./usr/lib/kistrel/default.bmp",
      "./usr/lib/kistrel/default_32.bmp",
      "./usr/lib/kistrel/fail.wav",
      "./usr/lib/kistrel/readme.txt",
      "./usr/share/games/kistrel/puzzles/01_first_push.xsb",
      "./usr/share/applications/org.kistrel.kistrel.desktop",
      "./usr/share/metainfo/org.kistrel.kistrel.metainfo.xml",
      "./usr/share/mime/packages/kistrel.xml",
      "./usr/share/man/man6/kistrel.6.gz",
      "./usr/share/man/man1/kistrel-solve.1.gz",
      "./usr/share/icons/hicolor/16x16/apps/kistrel.png",
      "./usr/share/icons/hicolor/256x256/apps/kistrel.png",
      "./usr/share/icons/hicolor/scalable/apps/kistrel.svg",
      "./usr/share/doc/kistrel/copyright",
      "./usr/share/doc/kistrel/changelog.gz",
      "./usr/share/doc/kistrel/NEWS.gz",
      "./usr/share/lintian/overrides/kistrel",
  };
  for (const char* path : expected) EXPECT_TRUE(paths.contains(path)) << path << "\n" << listing.output;
  // Nothing of a player's install leaks in: no type database, no cfg.ini.
  for (const std::string& path : paths) {
    if (path.starts_with("./usr/share/mime/")) {
      EXPECT_TRUE(path == "./usr/share/mime/" || path.starts_with("./usr/share/mime/packages/")) << path;
    }
    EXPECT_EQ(path.find("cfg.ini"), std::string::npos) << path;
  }
}

TEST(DebianPackage, UnpackedIntoATemporaryRootItStartsFromThere) {
  test_support::TempFolder root;
  const CommandResult unpacked = shellCommand("dpkg-deb -x " + quoted(package()) + " " + quoted(root.path()));
  ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output;
  // The menu entry names the command where the package puts it.
  const std::string entry = readText(root.path() / "usr/share/applications/org.kistrel.kistrel.desktop");
  EXPECT_NE(entry.find("\nExec=/usr/games/kistrel %f\n"), std::string::npos) << entry;
  // So do the manual pages, and they set without a single warning.
  for (const char* page : {"man6/kistrel.6.gz", "man1/kistrel-solve.1.gz"}) {
    const fs::path manual = root.path() / "usr/share/man" / page;
    const CommandResult typeset = shellCommand("zcat " + quoted(manual) + " | groff -man -ww -z -Tutf8");
    EXPECT_EQ(typeset.exitCode, 0) << page;
    EXPECT_EQ(typeset.output, "") << page;
  }
  const CommandResult manual = shellCommand("zcat " + quoted(root.path() / "usr/share/man/man6/kistrel.6.gz"));
  EXPECT_NE(manual.output.find("\n.I /usr/lib/kistrel/\n"), std::string::npos);

  // The program folder is the system's, as after an install: no run may
  // write there, so cfg.ini goes to the player's folder.
  const fs::path program = root.path() / "usr/lib/kistrel";
  ReadOnlyFolder readOnly(program);
  Player player;
  const fs::path puzzle = player.home() / "shot.xsb";
  writeFile(puzzle, kShotPuzzle);
  RunOptions asPlayer;
  asPlayer.unprivileged = true;
  RunOptions failedWalk = asPlayer;
  failedWalk.environment = kShotFailedWalk;
  const ProgramRun game = runProgram(root.path() / "usr" / "games" / "kistrel", {puzzle.string()}, player, failedWalk);
  EXPECT_EQ(game.exitCode, 0);
  EXPECT_EQ(game.caption(), "Kistrel - [Shot]");
  EXPECT_EQ(game.noted("box"), std::vector<std::string>{});
  EXPECT_EQ(game.noted("sound"), std::vector<std::string>{fs::canonical(program / "fail.wav").string()});
  EXPECT_EQ(game.noted("sound libraries"), (std::vector<std::string>{"none", "Qt6Multimedia kistrel-sound"}));
  EXPECT_EQ(game.noted("opened"), std::vector<std::string>{fs::canonical(program / "readme.txt").string()});
  const std::optional<platform::Image> board = platform::loadBmpFile(game.board.string());
  const std::optional<platform::Image> strip = platform::loadBmpFile((program / "default.bmp").string());
  ASSERT_TRUE(board && strip);
  EXPECT_TRUE(showsTile(*board, *strip, 2, 2, 17));

  // Typed without a puzzle, as an ordinary user with a fresh home: the
  // first bundled puzzle, from the player's own copy.
  const ProgramRun launched = runProgram(root.path() / "usr" / "games" / "kistrel", {}, player, asPlayer);
  EXPECT_EQ(launched.caption(),
            "Kistrel - [" + puzzleTitle(root.path() / "usr/share/games/kistrel/puzzles/01_first_push.xsb") + "]");
  EXPECT_TRUE(fs::exists(player.data() / "kistrel" / "puzzles" / "01_first_push.xsb"));
  EXPECT_TRUE(fs::exists(player.config() / "kistrel" / "cfg.ini"));
  EXPECT_FALSE(fs::exists(program / "cfg.ini"));
}

}  // namespace
}  // namespace kistrel::packaging_test
