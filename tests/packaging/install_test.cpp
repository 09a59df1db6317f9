// SPDX-License-Identifier: GPL-3.0-or-later
// `cmake --install` into a temporary prefix (the packaging.install fixture):
// the layout, the desktop's files checked by the desktop's own tools, and
// the installed program and launcher started as a player starts them.
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "InstalledProgram.h"

namespace kistrel::packaging_test {
namespace {

const fs::path kPrefix = KISTREL_INSTALL_PREFIX;
const fs::path kSource = KISTREL_SOURCE_DIR;
constexpr std::string_view kAppId = "org.kistrel.kistrel";

std::vector<fs::path> bundledPuzzles() {
  std::vector<fs::path> puzzles;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSource / "puzzles")) {
    if (entry.path().extension() == ".xsb") puzzles.push_back(entry.path());
  }
  std::sort(puzzles.begin(), puzzles.end());
  return puzzles;
}

bool isExecutable(const fs::path& path) {
  return fs::is_regular_file(path) && (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// The width and height a PNG file states.
std::pair<int, int> pngSize(const fs::path& path) {
  const std::string bytes = readText(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  const auto number = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[i]);
    return value;
  };
  return {number(16), number(20)};
}

// The value of a key of a desktop entry.
std::string desktopKey(const fs::path& entry, std::string_view key) {
  for (const std::string& line : lines(readText(entry))) {
    if (line.starts_with(std::string(key) + "=")) return line.substr(key.size() + 1);
  }
  return "<none>";
}

TEST(InstalledTree, HoldsTheProgramFolderWithALinkInBinAndThePuzzles) {
  const fs::path program = kPrefix / "lib" / "kistrel";
  EXPECT_TRUE(isExecutable(program / "kistrel"));
  EXPECT_TRUE(isExecutable(program / "kistrel-launcher"));
  for (const char* name : {"default.bmp", "default_32.bmp", "fail.wav", "readme.txt"}) {
    EXPECT_EQ(readText(program / name), readText(kSource / "resources" / name)) << name;
  }
  // A relative link: the tree works wherever it is unpacked, and the
  // executable's own path is the program folder's.
  const fs::path link = kPrefix / "bin" / "kistrel";
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::read_symlink(link).is_relative());
  EXPECT_EQ(fs::canonical(link), fs::canonical(program / "kistrel"));
  // The solver reads nothing from its own folder.
  EXPECT_TRUE(isExecutable(kPrefix / "bin" / "kistrel-solve"));

  const std::vector<fs::path> bundled = bundledPuzzles();
  ASSERT_FALSE(bundled.empty());
  std::size_t installed = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kPrefix / "share" / "kistrel" / "puzzles")) {
    ++installed;
    EXPECT_EQ(readText(entry.path()), readText(kSource / "puzzles" / entry.path().filename())) << entry.path();
  }
  EXPECT_EQ(installed, bundled.size());
}

TEST(InstalledTree, HoldsTheDesktopsFiles) {
  const fs::path share = kPrefix / "share";
  for (const int size : {16, 32, 48, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(pngSize(share / "icons" / "hicolor" / folder / "apps" / "kistrel.png"), std::make_pair(size, size))
        << folder;
  }
  EXPECT_TRUE(readText(share / "icons" / "hicolor" / "scalable" / "apps" / "kistrel.svg").find("<svg") !=
              std::string::npos);
  // The 16 and 32 pixel icons are the program's own, pixel for pixel.
  for (const int size : {16, 32}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const QImage menu = QImage(QString::fromStdString((share / "icons/hicolor" / name / "apps/kistrel.png").string()))
                            .convertToFormat(QImage::Format_ARGB32);
    const std::optional<platform::Image> own = platform::loadBmpFile(
        (kSource / "resources" / ("icon_" + std::to_string(size) + ".bmp")).string(), platform::BmpAlpha::Keep);
    ASSERT_TRUE(own.has_value());
    ASSERT_EQ(menu.size(), QSize(own->width, own->height));
    int differing = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) differing += menu.pixel(x, y) != own->at(x, y);
    }
    EXPECT_EQ(differing, 0) << name;
  }
  for (const fs::path& file : {share / "applications" / (std::string(kAppId) + ".desktop"),
                               share / "metainfo" / (std::string(kAppId) + ".metainfo.xml"),
                               share / "mime" / "packages" / "kistrel.xml", share / "man" / "man6" / "kistrel.6"}) {
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  }
}

// Each file as the desktop's own tool for it judges it: no errors, and no
// warnings either.
TEST(InstalledTree, DesktopFilesPassTheirValidators) {
  const fs::path share = kPrefix / "share";
  struct Check {
    std::string command;
    std::string_view success;  // what a clean pass prints; empty: nothing
  };
  const Check checks[] = {
      {"desktop-file-validate " + quoted(share / "applications" / (std::string(kAppId) + ".desktop")), ""},
      {"appstreamcli validate --no-net " + quoted(share / "metainfo" / (std::string(kAppId) + ".metainfo.xml")),
       "Validation was successful"},
      // Every warning but for lines too long to fill: this prefix's paths are.
      {"groff -man -ww -Wbreak -z -Tutf8 " + quoted(share / "man" / "man6" / "kistrel.6"), ""},
      {"xmllint --noout " + quoted(share / "icons" / "hicolor" / "scalable" / "apps" / "kistrel.svg"), ""},
  };
  for (const Check& check : checks) {
    const CommandResult result = shellCommand(check.command);
    EXPECT_EQ(result.exitCode, 0) << check.command << "\n" << result.output;
    if (check.success.empty()) {
      EXPECT_EQ(result.output, "") << check.command;
    } else {
      EXPECT_NE(result.output.find(check.success), std::string::npos) << check.command << "\n" << result.output;
      EXPECT_EQ(result.output.find("W:"), std::string::npos) << result.output;
    }
  }
}

// The menu entry starts the installed launcher with the file it is given,
// for the puzzle type the install registered (the install refreshes the
// prefix's type database, as it does for a player's own prefix).
TEST(InstalledTree, MenuEntryOpensPuzzleFilesThroughTheLauncher) {
  const fs::path share = kPrefix / "share";
  const fs::path entry = share / "applications" / (std::string(kAppId) + ".desktop");
  EXPECT_EQ(desktopKey(entry, "Exec"), (kPrefix / "lib" / "kistrel" / "kistrel-launcher").string() + " %f");
  EXPECT_EQ(desktopKey(entry, "Icon"), "kistrel");
  EXPECT_EQ(desktopKey(entry, "MimeType"), "text/x-xsb;");
  EXPECT_EQ(desktopKey(entry, "Categories"), "Game;LogicGame;");

  const std::vector<std::string> globs = lines(readText(share / "mime" / "globs2"));
  EXPECT_NE(std::find(globs.begin(), globs.end(), "50:text/x-xsb:*.xsb"), globs.end());
  const std::vector<std::string> parents = lines(readText(share / "mime" / "subclasses"));
  EXPECT_NE(std::find(parents.begin(), parents.end(), "text/x-xsb text/plain"), parents.end());

  const std::string metainfo = readText(share / "metainfo" / (std::string(kAppId) + ".metainfo.xml"));
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + std::string(kAppId) + ".desktop</launchable>"),
            std::string::npos);
  EXPECT_NE(metainfo.find("<release version=\"0.17\""), std::string::npos);
  EXPECT_NE(metainfo.find("<mediatype>text/x-xsb</mediatype>"), std::string::npos);
}

class InstalledProgram : public testing::Test {
 protected:
  InstalledProgram() { copyTree(kPrefix, copy_); }

  const fs::path& copy() const { return copy_; }
  fs::path programFolder() const { return copy_ / "lib" / "kistrel"; }
  fs::path userSettings() const { return player.config() / "kistrel" / "cfg.ini"; }
  std::string puzzle() const {
    const fs::path path = player.home() / "shot.xsb";
    writeFile(path, kShotPuzzle);
    return path.string();
  }

  // A run of the Shot puzzle with a walk that fails (kShotFailedWalk).
  static RunOptions shotRun(bool unprivileged) {
    RunOptions options;
    options.unprivileged = unprivileged;
    options.environment = kShotFailedWalk;
    return options;
  }

  // The program found the files beside its real executable: the board
  // shows the pusher and the box of the installed strip, the failed walk
  // looks for the installed fail.wav, Help, Contents hands the installed
  // readme.txt to the desktop, and no box complains.
  void expectFilesFound(const ProgramRun& run) {
    EXPECT_EQ(run.noted("box"), std::vector<std::string>{});
    EXPECT_EQ(run.noted("sound"), std::vector<std::string>{fs::canonical(programFolder() / "fail.wav").string()});
    EXPECT_EQ(run.noted("opened"), std::vector<std::string>{fs::canonical(programFolder() / "readme.txt").string()});
    ASSERT_FALSE(run.board.empty()) << "no board picture";
    const std::optional<platform::Image> board = platform::loadBmpFile(run.board.string());
    const std::optional<platform::Image> strip = platform::loadBmpFile((programFolder() / "default.bmp").string());
    ASSERT_TRUE(board && strip);
    EXPECT_TRUE(showsTile(*board, *strip, 2, 2, 17)) << "no pusher";
    EXPECT_TRUE(showsTile(*board, *strip, 2, 3, 19)) << "no box";
  }

  Player player;

 private:
  test_support::TempFolder root_;
  fs::path copy_ = root_.path() / "usr";
};

// A copy in a folder the player may write to (a build folder, a tree
// unpacked anywhere) keeps cfg.ini beside the executable, as always.
TEST_F(InstalledProgram, ThroughItsLinkFindsItsFilesAndKeepsSettingsBesideAWritableFolder) {
  const ProgramRun run = runProgram(copy() / "bin" / "kistrel", {puzzle()}, player, shotRun(false));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.caption(), "Kistrel - [Shot]");
  expectFilesFound(run);
  EXPECT_EQ(readText(programFolder() / "cfg.ini"), "Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840");
  // (The sound system may keep its own folder there.)
  EXPECT_FALSE(fs::exists(player.config() / "kistrel"));
}

// Installed where the player may not write, the settings live in the
// player's configuration folder: made on the first exit, read at the next
// start.
TEST_F(InstalledProgram, WithAReadOnlyProgramFolderKeepsSettingsInTheUsersConfigFolder) {
  ReadOnlyFolder readOnly(programFolder());
  const std::string shot = puzzle();
  const RunOptions asPlayer = shotRun(true);

  const ProgramRun first = runProgram(copy() / "bin" / "kistrel", {shot}, player, asPlayer);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.caption(), "Kistrel - [Shot]");
  expectFilesFound(first);
  EXPECT_EQ(readText(userSettings()), "Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840");
  EXPECT_EQ(fs::status(userSettings().parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(programFolder() / "cfg.ini"));

  writeFile(userSettings(), "Top:100\r\nLeft:150\r\nBottom:500\r\nRight:700");
  fs::permissions(userSettings(), fs::perms::all);
  const ProgramRun second = runProgram(copy() / "bin" / "kistrel", {shot}, player, asPlayer);
  EXPECT_EQ(second.noted("window"), std::vector<std::string>{"150 100 700 500"});
  EXPECT_EQ(readText(userSettings()), "Top:100\r\nLeft:150\r\nBottom:500\r\nRight:700");
}

TEST_F(InstalledProgram, AnswersVersionAndHelpOnlyAsTheWholeCommandLine) {
  RunOptions plain;
  plain.driven = false;
  const ProgramRun version = runProgram(copy() / "bin" / "kistrel", {"--version"}, player, plain);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "Kistrel 0.17\n");
  const ProgramRun help = runProgram(copy() / "bin" / "kistrel", {"--help"}, player, plain);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: kistrel [PUZZLE]\n")) << help.output;

  // A puzzle of that name in the working folder is opened instead.
  writeFile(player.home() / "--help", kShotPuzzle);
  const ProgramRun puzzle = runProgram(copy() / "bin" / "kistrel", {"--help"}, player);
  EXPECT_EQ(puzzle.output, "");
  EXPECT_EQ(puzzle.caption(), "Kistrel - [Shot]");
}

// The menu entry's launcher: the first start copies the bundled puzzles into
// the player's folder and opens the first; later starts leave that folder
// as the player made it; a file given is opened as it is.
TEST_F(InstalledProgram, LauncherCopiesThePuzzlesOnceAndOpensTheFirst) {
  const fs::path launcher = programFolder() / "kistrel-launcher";
  const fs::path copied = player.data() / "kistrel" / "puzzles";
  const std::vector<fs::path> bundled = bundledPuzzles();
  ASSERT_GE(bundled.size(), 2u);

  const ProgramRun first = runProgram(launcher, {}, player);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.caption(), "Kistrel - [" + puzzleTitle(bundled[0]) + "]");
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(copied)) {
    names.insert(entry.path().filename().string());
    EXPECT_EQ(readText(entry.path()), readText(kSource / "puzzles" / entry.path().filename()));
  }
  EXPECT_EQ(names.size(), bundled.size());
  // Nothing of the copy's making is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(copied.parent_path()), fs::directory_iterator()), 1);

  fs::remove(copied / bundled[0].filename());
  const ProgramRun again = runProgram(launcher, {}, player);
  EXPECT_EQ(again.caption(), "Kistrel - [" + puzzleTitle(bundled[1]) + "]");
  EXPECT_FALSE(fs::exists(copied / bundled[0].filename()));

  const ProgramRun given = runProgram(launcher, {puzzle()}, player);
  EXPECT_EQ(given.caption(), "Kistrel - [Shot]");
}

}  // namespace
}  // namespace kistrel::packaging_test
