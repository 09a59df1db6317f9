// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/TileCommands.h"

#include <gtest/gtest.h>

#include "platform/Bmp.h"
#include "resources/CommandIds.h"
#include "shell/ModeSwitch.h"
#include "tests/e2e/ProgramHarness.h"

namespace kistrel {
namespace {

using platform::MessageIcon;

class TileCommands : public e2e::ProgramTest {
 protected:
  void SetUp() override {
    copyTiles();
    ASSERT_EQ(start(), std::nullopt);
  }

  TileGeometry currentSize() const { return tileGeometry(program.tiles.bitmap()); }

  // The board view's top-left cell against one tile of a strip file: with no
  // puzzle the redrawn board is a grid of floor tiles.
  bool viewShowsTileOf(std::string_view stripName, int index) const {
    const auto strip = platform::loadBmpFile(appFile(stripName));
    if (!strip) return false;
    const int size = strip->height;
    const platform::Image view = desktop.boardViewPixels();
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (view.at(x, y) != (strip->at(index * size + x, y) & 0x00FFFFFFu)) return false;
      }
    }
    return true;
  }
  bool viewShowsFloorOf(std::string_view stripName) const { return viewShowsTileOf(stripName, tile::Floor); }
};

TEST_F(TileCommands, SwitchBetweenTheTwoStripsAndRedrawTheBoard) {
  EXPECT_EQ(currentSize().width, 16);

  desktop.sendCommand(command::Tiles32);
  EXPECT_EQ(currentSize().width, 32);
  EXPECT_EQ(currentSize().height, 32);
  EXPECT_TRUE(viewShowsFloorOf("default_32.bmp"));

  desktop.sendCommand(command::Tiles16);
  EXPECT_EQ(currentSize().width, 16);
  EXPECT_TRUE(viewShowsFloorOf("default.bmp"));
  EXPECT_TRUE(desktop.messageBoxes().empty());

  // With a puzzle open the walls are redrawn too: cell (1, 1), the puzzle's
  // top-left corner, shows the wall piece joining down and right.
  program.puzzlePath = writeFile("one.xsb", e2e::kLegalPuzzle);
  desktop.sendCommand(command::ReOpen);
  ASSERT_EQ(program.mode, AppMode::Game);
  constexpr int kCornerDownRight = 8;
  EXPECT_TRUE(viewShowsTileOf("default.bmp", kCornerDownRight));
  desktop.sendCommand(command::Tiles32);
  EXPECT_TRUE(viewShowsTileOf("default_32.bmp", kCornerDownRight));
}

TEST_F(TileCommands, AMissingStripIsReportedAndLeavesNoTiles) {
  struct Case {
    int command;
    std::string_view file;
    std::string_view text;
  };
  const Case cases[] = {
      {command::Tiles32, "default_32.bmp", "Could not load default_32.bmp."},
      {command::Tiles16, "default.bmp", "Could not load default.bmp."},
  };
  for (const Case& c : cases) {
    std::filesystem::rename(appFile(c.file), appFile("moved.bmp"));
    const std::size_t before = desktop.messageBoxes().size();
    desktop.sendCommand(c.command);
    ASSERT_EQ(desktop.messageBoxes().size(), before + 1) << c.text;
    const auto& box = desktop.messageBoxes().back();
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.icon, MessageIcon::Exclamation);
    EXPECT_TRUE(box.owned);
    // The previous tiles are dropped, not kept.
    EXPECT_EQ(program.tiles.bitmap(), nullptr) << c.text;
    std::filesystem::rename(appFile("moved.bmp"), appFile(c.file));
  }
  // With the files back, 16 x 16 restores the default strip.
  desktop.sendCommand(command::Tiles16);
  EXPECT_EQ(currentSize().width, 16);
}

TEST_F(TileCommands, ActInEveryModeAndWhileAWorkerRuns) {
  program.setInputState(InputState::Animating);
  desktop.sendCommand(command::Tiles32);
  EXPECT_EQ(currentSize().width, 32);
  SwitchMode(program, AppMode::Edit, ModeDisplay::NotYet);
  desktop.sendCommand(command::Tiles16);
  EXPECT_EQ(currentSize().width, 16);
  program.setInputState(InputState::Idle);
}

}  // namespace
}  // namespace kistrel
