// SPDX-License-Identifier: GPL-3.0-or-later
// `cmake --install` into a temporary prefix (the packaging.install fixture):
// the layout, the desktop's files checked by the desktop's own tools, and
// the installed program started as a player starts it.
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

TEST(InstalledTree, HoldsTheProgramFolderWithALinkInGamesAndThePuzzles) {
  const fs::path program = kPrefix / "lib" / "kistrel";
  EXPECT_TRUE(isExecutable(program / "kistrel"));
  for (const char* name : {"default.bmp", "default_32.bmp", "fail.wav", "readme.txt"}) {
    EXPECT_EQ(readText(program / name), readText(kSource / "resources" / name)) << name;
  }
  // Relative paths, as the link's: the tree works wherever it is unpacked.
  EXPECT_EQ(readText(program / "installation.ini"), "Puzzles:../../share/games/kistrel/puzzles\n");
  // The executable's own path through the link is the program folder's.
  const fs::path link = kPrefix / "games" / "kistrel";
  ASSERT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::read_symlink(link).is_relative());
  EXPECT_EQ(fs::canonical(link), fs::canonical(program / "kistrel"));
  // The solver reads nothing from its own folder.
  EXPECT_TRUE(isExecutable(kPrefix / "games" / "kistrel-solve"));

  const std::vector<fs::path> bundled = bundledPuzzles();
  ASSERT_FALSE(bundled.empty());
  std::size_t installed = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kPrefix / "share" / "games" / "kistrel" / "puzzles")) {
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
                               share / "mime" / "packages" / "kistrel.xml", share / "man" / "man6" / "kistrel.6.gz"}) {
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
      {"zcat " + quoted(share / "man" / "man6" / "kistrel.6.gz") + " | groff -man -ww -Wbreak -z -Tutf8", ""},
      {"zcat " + quoted(share / "man" / "man1" / "kistrel-solve.1.gz") + " | groff -man -ww -z -Tutf8", ""},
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

// The menu entry starts the installed command with the file it is given,
// for the puzzle type the install registered (the install refreshes the
// prefix's type database, as it does for a player's own prefix).
TEST(InstalledTree, MenuEntryOpensPuzzleFilesThroughTheCommand) {
  const fs::path share = kPrefix / "share";
  const fs::path entry = share / "applications" / (std::string(kAppId) + ".desktop");
  EXPECT_EQ(desktopKey(entry, "Exec"), (kPrefix / "games" / "kistrel").string() + " %f");
  EXPECT_EQ(desktopKey(entry, "Icon"), "kistrel");
  EXPECT_EQ(desktopKey(entry, "MimeType"), "text/x-xsb;");
  EXPECT_EQ(desktopKey(entry, "Categories"), "Game;LogicGame;");
  // The window says which entry it belongs to: the program names itself
  // by the entry's file (ThroughItsLink... below) and its class is this.
  EXPECT_EQ(desktopKey(entry, "StartupWMClass"), "kistrel");
  EXPECT_EQ(desktopKey(entry, "StartupNotify"), "true");

  const std::vector<std::string> globs = lines(readText(share / "mime" / "globs2"));
  EXPECT_NE(std::find(globs.begin(), globs.end(), "50:text/x-xsb:*.xsb"), globs.end());
  const std::vector<std::string> parents = lines(readText(share / "mime" / "subclasses"));
  EXPECT_NE(std::find(parents.begin(), parents.end(), "text/x-xsb text/plain"), parents.end());

  const std::string metainfo = readText(share / "metainfo" / (std::string(kAppId) + ".metainfo.xml"));
  EXPECT_NE(metainfo.find("<launchable type=\"desktop-id\">" + std::string(kAppId) + ".desktop</launchable>"),
            std::string::npos);
  EXPECT_NE(metainfo.find("<project_license>GPL-3.0-or-later</project_license>"), std::string::npos);
  // Every release of NEWS, with its notes.
  EXPECT_NE(metainfo.find("<release version=\"0.18\" date=\"2026-12-25\">\n      <description>\n        <ul>\n"
                          "          <li>Licensed under"),
            std::string::npos)
      << metainfo;
  EXPECT_NE(metainfo.find("<release version=\"0.17\" date=\"2026-12-22\">"), std::string::npos);
  EXPECT_NE(metainfo.find("<mediatype>text/x-xsb</mediatype>"), std::string::npos);
}

// The metainfo shows the screenshots the package installs, at their sizes.
TEST(InstalledTree, InstallsTheScreenshotsTheMetainfoShows) {
  const std::string metainfo = readText(kPrefix / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml"));
  std::set<std::string> shown;
  for (std::size_t at = metainfo.find("<image "); at != std::string::npos; at = metainfo.find("<image ", at + 1)) {
    const std::string element = metainfo.substr(at, metainfo.find("</image>", at) - at);
    const std::string url = element.substr(element.find('>') + 1);
    const std::string name = url.substr(url.rfind('/') + 1);
    shown.insert(name);
    EXPECT_TRUE(url.starts_with("https://kistrel.org/screenshots/")) << url;
    const auto [width, height] = pngSize(kPrefix / "share/games/kistrel/screenshots" / name);
    EXPECT_NE(element.find("width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\""),
              std::string::npos)
        << element;
  }
  EXPECT_EQ(shown, (std::set<std::string>{"playing.png", "first-puzzle.png"}));
  std::set<std::string> installed;
  for (const fs::directory_entry& entry : fs::directory_iterator(kPrefix / "share/games/kistrel/screenshots")) {
    installed.insert(entry.path().filename().string());
  }
  EXPECT_EQ(installed, shown);
}

// The screenshots come from their generator: it still makes them, at the
// size the metainfo states.
TEST(Screenshots, TheGeneratorTakesThemFromTheGamesOwnWindow) {
  test_support::TempFolder folder;
  const fs::path taken = folder.path() / "playing.png";
  const CommandResult result = shellCommand("QT_QPA_PLATFORM=offscreen " + quoted(KISTREL_SCREENSHOT) + " " +
                                            quoted(kSource / "puzzles/20_tangle.xsb") + " lld " + quoted(taken));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(pngSize(taken), pngSize(kSource / "packaging/screenshots/playing.png"));
  EXPECT_FALSE(QImage(QString::fromStdString(taken.string())).isNull());
  EXPECT_EQ(shellCommand(quoted(KISTREL_SCREENSHOT) + " " + quoted(kSource / "puzzles/20_tangle.xsb") + " lxd " +
                         quoted(folder.path() / "refused.png"))
                .exitCode,
            2);
}

class InstalledProgram : public testing::Test {
 protected:
  InstalledProgram() { copyTree(kPrefix, copy_); }

  const fs::path& copy() const { return copy_; }
  fs::path command() const { return copy_ / "games" / "kistrel"; }
  fs::path programFolder() const { return copy_ / "lib" / "kistrel"; }
  fs::path bundledFolder() const { return copy_ / "share" / "games" / "kistrel" / "puzzles"; }
  fs::path playersCopy() const { return player.data() / "kistrel" / "puzzles"; }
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
  // has the sound plugin, loaded then and not at start-up, play the
  // installed fail.wav, Help, Contents hands the installed readme.txt to the
  // desktop, and no box complains.
  void expectFilesFound(const ProgramRun& run) {
    EXPECT_EQ(run.noted("box"), std::vector<std::string>{});
    EXPECT_EQ(run.noted("sound"), std::vector<std::string>{fs::canonical(programFolder() / "fail.wav").string()});
    EXPECT_EQ(run.noted("sound libraries"), (std::vector<std::string>{"none", "Qt6Multimedia kistrel-sound"}));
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

// Installed is installed wherever the tree lies: a copy in a folder the
// player may write to still keeps cfg.ini in the player's folder.
TEST_F(InstalledProgram, ThroughItsLinkFindsItsFilesAndKeepsSettingsInTheUsersFolderEvenWhereItMayWrite) {
  const ProgramRun run = runProgram(command(), {puzzle()}, player, shotRun(false));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.caption(), "Kistrel - [Shot]");
  EXPECT_EQ(run.noted("identity"), std::vector<std::string>{"kistrel org.kistrel.kistrel"});
  expectFilesFound(run);
  EXPECT_EQ(readText(userSettings()), "Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840");
  EXPECT_FALSE(fs::exists(programFolder() / "cfg.ini"));
}

// Installed where the player may not write, the settings live in the
// player's configuration folder: made on the first exit, read at the next
// start.
TEST_F(InstalledProgram, WithAReadOnlyProgramFolderKeepsSettingsInTheUsersConfigFolder) {
  ReadOnlyFolder readOnly(programFolder());
  const std::string shot = puzzle();
  const RunOptions asPlayer = shotRun(true);

  const ProgramRun first = runProgram(command(), {shot}, player, asPlayer);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.caption(), "Kistrel - [Shot]");
  expectFilesFound(first);
  EXPECT_EQ(readText(userSettings()), "Top:80\r\nLeft:120\r\nBottom:620\r\nRight:840");
  EXPECT_EQ(fs::status(userSettings().parent_path()).permissions(), fs::perms::owner_all);
  EXPECT_FALSE(fs::exists(programFolder() / "cfg.ini"));

  writeFile(userSettings(), "Top:100\r\nLeft:150\r\nBottom:500\r\nRight:700");
  fs::permissions(userSettings(), fs::perms::all);
  const ProgramRun second = runProgram(command(), {shot}, player, asPlayer);
  EXPECT_EQ(second.noted("window"), std::vector<std::string>{"150 100 700 500"});
  EXPECT_EQ(readText(userSettings()), "Top:100\r\nLeft:150\r\nBottom:500\r\nRight:700");
}

TEST_F(InstalledProgram, AnswersVersionAndHelpOnlyAsTheWholeCommandLine) {
  RunOptions plain;
  plain.driven = false;
  const ProgramRun version = runProgram(command(), {"--version"}, player, plain);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "Kistrel 0.18\n");
  const ProgramRun help = runProgram(command(), {"--help"}, player, plain);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.output.starts_with("Usage: kistrel [PUZZLE]\n")) << help.output;

  // A puzzle of that name in the working folder is opened instead.
  writeFile(player.home() / "--help", kShotPuzzle);
  const ProgramRun puzzle = runProgram(command(), {"--help"}, player);
  EXPECT_EQ(puzzle.output, "");
  EXPECT_EQ(puzzle.caption(), "Kistrel - [Shot]");
}

// The command typed without a puzzle: the first start copies the bundled
// puzzles into the player's folder and opens the first; later starts leave
// that folder as the player made it; a file given is opened as it is.
TEST_F(InstalledProgram, TheCommandCopiesThePuzzlesOnceAndOpensTheFirst) {
  const std::vector<fs::path> bundled = bundledPuzzles();
  ASSERT_GE(bundled.size(), 2u);

  const ProgramRun first = runProgram(command(), {}, player);
  EXPECT_EQ(first.exitCode, 0);
  EXPECT_EQ(first.caption(), "Kistrel - [" + puzzleTitle(bundled[0]) + "]");
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(playersCopy())) {
    if (entry.path().extension() != ".xsb") continue;
    names.insert(entry.path().filename().string());
    EXPECT_EQ(readText(entry.path()), readText(kSource / "puzzles" / entry.path().filename()));
  }
  EXPECT_EQ(names.size(), bundled.size());
  // Nothing of the copy's making is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(playersCopy().parent_path()), fs::directory_iterator()), 1);

  fs::remove(playersCopy() / bundled[0].filename());
  const ProgramRun again = runProgram(command(), {}, player);
  EXPECT_EQ(again.caption(), "Kistrel - [" + puzzleTitle(bundled[1]) + "]");
  EXPECT_FALSE(fs::exists(playersCopy() / bundled[0].filename()));

  const ProgramRun given = runProgram(command(), {puzzle()}, player);
  EXPECT_EQ(given.caption(), "Kistrel - [Shot]");
}

// A sound server of its own, with a sink that plays into nothing, for the
// runs that should be heard: its log tells what played.
class SoundServer {
 public:
  SoundServer() {
    fs::permissions(runtime_.path(), fs::perms::owner_all, fs::perm_options::replace);
    const std::string log = "--log-target=file:" + logFile().string();
    pid_ = fork();
    if (pid_ == 0) {
      setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
      setenv("HOME", runtime_.path().c_str(), 1);
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      execlp("pulseaudio", "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "-v", log.c_str(),
             "--load=module-null-sink sink_name=quiet", "--load=module-native-protocol-unix", nullptr);
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(runtime_.path() / "pulse" / "native") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~SoundServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  bool ready() const { return fs::exists(runtime_.path() / "pulse" / "native"); }
  std::string runtimeFolder() const { return runtime_.path().string(); }
  std::string log() const { return readText(logFile()); }

 private:
  fs::path logFile() const { return runtime_.path() / "server.log"; }

  test_support::TempFolder runtime_;
  pid_t pid_ = -1;
};

// The knock of fail.wav on a failed walk reaches the desktop's sound server
// through the sound plugin, loaded only then.
TEST_F(InstalledProgram, AFailedWalkIsHeard) {
  if (shellCommand("command -v pulseaudio").exitCode != 0) GTEST_SKIP() << "pulseaudio is not installed";
  const SoundServer server;
  ASSERT_TRUE(server.ready()) << server.log();
  RunOptions heard = shotRun(false);
  heard.environment["XDG_RUNTIME_DIR"] = server.runtimeFolder();
  const ProgramRun run = runProgram(command(), {puzzle()}, player, heard);
  EXPECT_EQ(run.caption(), "Kistrel - [Shot]");
  EXPECT_EQ(run.noted("sound libraries"), (std::vector<std::string>{"none", "Qt6Multimedia kistrel-sound"}));
  // fail.wav is 22050 samples a second, one channel.
  EXPECT_NE(server.log().find("Created input 0 \"QtmPulseStream"), std::string::npos) << server.log();
  EXPECT_NE(server.log().find("on quiet with sample spec s16le 1ch 22050Hz"), std::string::npos);
}

// A second release bundles a puzzle more, and changes one the player has
// changed too: an existing player gets the new one, and keeps what they
// deleted deleted and what they changed as they changed it.
TEST_F(InstalledProgram, ASecondReleasesNewPuzzleReachesAnExistingPlayer) {
  const std::vector<fs::path> bundled = bundledPuzzles();
  runProgram(command(), {}, player);
  const fs::path deleted = playersCopy() / bundled[0].filename();
  const fs::path changed = playersCopy() / bundled[1].filename();
  fs::remove(deleted);
  writeFile(changed, "changed by the player");

  writeFile(bundledFolder() / "00_new_in_this_release.xsb", kShotPuzzle);
  writeFile(bundledFolder() / bundled[1].filename(), "changed in the release");
  const ProgramRun upgraded = runProgram(command(), {}, player);
  EXPECT_EQ(upgraded.caption(), "Kistrel - [Shot]") << "the new puzzle is the first";
  EXPECT_EQ(readText(playersCopy() / "00_new_in_this_release.xsb"), kShotPuzzle);
  EXPECT_FALSE(fs::exists(deleted));
  EXPECT_EQ(readText(changed), "changed by the player");
  EXPECT_TRUE(readText(playersCopy() / ".kistrel-release").starts_with("Release:0.18\n"));
}

// Whoever runs it, the superuser too, an installed game writes nothing under
// its installation prefix: its settings go to the user's folder, and a
// bundled puzzle solved, named on the command line or not, is solved in the
// player's copy, where its solutions are written.
TEST_F(InstalledProgram, ARunAsTheSuperuserWritesNothingUnderThePrefix) {
  writeFile(bundledFolder() / "00_shot.xsb", kShotPuzzle);
  RunOptions solving;
  solving.environment = kShotSolved;
  const std::map<std::string, std::string> before = treeFacts(copy());

  const ProgramRun first = runProgram(command(), {}, player, solving);
  EXPECT_EQ(first.caption(), "Kistrel - [Shot]");
  EXPECT_EQ(first.noted("box").size(), 1u) << "the solve is told";
  EXPECT_TRUE(fs::exists(playersCopy() / "00_shot.slt"));
  fs::remove(playersCopy() / "00_shot.slt");
  const ProgramRun named = runProgram(command(), {(bundledFolder() / "00_shot.xsb").string()}, player, solving);
  EXPECT_EQ(named.caption(), "Kistrel - [Shot]");
  EXPECT_TRUE(fs::exists(playersCopy() / "00_shot.slt"));
  EXPECT_TRUE(fs::exists(userSettings()));

  EXPECT_EQ(treeFacts(copy()), before);
}

}  // namespace
}  // namespace kistrel::packaging_test
