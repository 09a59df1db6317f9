// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools menu's resources and the file its check items are kept in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "resources/Resources.h"
#include "shell/CommandTable.h"
#include "shell/ToolOptions.h"
#include "support/TempFolder.h"

namespace kistrel {
namespace {

using platform::KeyCode;

TEST(ToolsMenu, ComesBetweenEditAndHelpWithItsItemsAndKeyLabels) {
  const platform::MenuPopup& tools = resources::toolsMenu();
  EXPECT_EQ(tools.text, "&Tools");
  std::vector<std::string> items;
  for (const platform::MenuItem& item : tools.items) {
    // The same form as a row of the main menu listing but without the popup name, so command 40047
    // gives "40047|&Hint\tF4".
    items.push_back(item.isSeparator() ? "-" : std::to_string(item.command) + "|" + std::string(item.text));
  }
  EXPECT_EQ(items, (std::vector<std::string>{
                       "40047|&Hint\tF4", "40048|&Solve\tF5", "40049|Show &dead squares\tF6", "-",
                       "40050|&Copy puzzle\tCtrl + C", "40051|Copy &moves\tCtrl + Shift + C", "40052|&Paste\tCtrl + V",
                       "-", "40053|&Zoom to window"}));

  const auto window = resources::windowMenu();
  const auto parts = resources::mainMenu();
  ASSERT_EQ(window.size(), parts.size() + 1);
  // Comparing the data pointers shows that the window's menu refers to the very same item arrays,
  // not to equal copies. The first five popups keep their index, the tools popup takes index 5,
  // and the last main popup moves from 5 to 6.
  for (std::size_t p = 0; p < 5; ++p) EXPECT_EQ(window[p].items.data(), parts[p].items.data()) << p;
  EXPECT_EQ(window[5].items.data(), tools.items.data());
  EXPECT_EQ(window[6].items.data(), parts[5].items.data());
}

TEST(ToolsMenu, ItsKeysFollowTable109) {
  const auto parts = resources::acceleratorTable();
  const auto window = resources::windowAccelerators();
  // Thirteen keys from the table plus six for the tools make nineteen. The loop below then
  // requires the table's commands to come first and in their old order.
  ASSERT_EQ(window.size(), parts.size() + 6);
  for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(window[i].command, parts[i].command) << i;

  // Returns the command of the first accelerator that matches, and 0 when none does, so an earlier
  // entry would hide a later one for the same key.
  const auto commandOf = [&](platform::Key key) {
    for (const platform::Accelerator& accelerator : window) {
      if (accelerator.matches(key)) return accelerator.command;
    }
    return 0;
  };
  EXPECT_EQ(commandOf({KeyCode::F4}), command::Hint);
  EXPECT_EQ(commandOf({KeyCode::F5}), command::Solve);
  EXPECT_EQ(commandOf({KeyCode::F6}), command::ShowDeadSquares);
  EXPECT_EQ(commandOf({KeyCode::Letter, 'C', true}), command::CopyPuzzle);
  // A small c has to match too, here with Ctrl and Shift both held.
  EXPECT_EQ(commandOf({KeyCode::Letter, 'c', true, true}), command::CopyMoves);
  EXPECT_EQ(commandOf({KeyCode::Letter, 'V', true}), command::Paste);
  // Shift held in addition must stop a plain Ctrl key from matching. Otherwise Ctrl + Shift + C
  // could be taken for Ctrl + C. The same is asked below of Ctrl + O, a key from the older table.
  EXPECT_EQ(commandOf({KeyCode::Letter, 'V', true, true}), 0);
  EXPECT_EQ(commandOf({KeyCode::Letter, 'O', true}), command::Open);
  EXPECT_EQ(commandOf({KeyCode::Letter, 'O', true, true}), 0);

  for (const platform::MenuItem& item : resources::toolsMenu().items) {
    if (item.isSeparator()) continue;
    const CommandEntry* entry = FindCommand(item.command);
    // Ends the test if the command is not in the table, since the entry is dereferenced next.
    ASSERT_NE(entry, nullptr) << item.text;
    EXPECT_EQ(entry->gate, CommandGate::Idle) << item.text;
  }
}

TEST(ToolOptionsFile, LinesOfItsOwnBesideCfgIni) {
  // Only the last part of the path is replaced. An empty path stays empty and does not become a
  // bare tools.ini in the current folder.
  EXPECT_EQ(ToolOptionsPath("/home/ann/.config/kistrel/cfg.ini"), "/home/ann/.config/kistrel/tools.ini");
  EXPECT_EQ(ToolOptionsPath(""), "");

  EXPECT_EQ(ToolOptionsText({}), "DeadSquares:0\r\nZoomToWindow:0");
  EXPECT_EQ(ToolOptionsText({true, true}), "DeadSquares:1\r\nZoomToWindow:1");
  struct Case {
    const char* text;
    ToolOptions options;
  };
  // A missing line leaves its option off, and the later of two lines for one key wins. Keys are
  // case-sensitive, and neither a space before the 1 nor a word such as yes turns an option on.
  const Case cases[] = {
      {"DeadSquares:1\r\nZoomToWindow:1", {true, true}},
      {"ZoomToWindow:1", {false, true}},
      {"DeadSquares:1\nDeadSquares:0", {false, false}},
      {"deadsquares:1\nZoomToWindow: 1\nDeadSquares:yes", {false, false}},
      {"", {false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseToolOptions(c.text), c.options) << c.text;

  test_support::TempFolder folder;
  const std::string path = folder.file("config/kistrel/tools.ini");
  // Neither the file nor its folders exist yet, and reading then gives the default options.
  EXPECT_EQ(ReadToolOptions(path), ToolOptions{});
  // The write has to make the config/kistrel folders itself. The two options differ, so values
  // swapped on the way out or back would show.
  ASSERT_TRUE(WriteToolOptions({true, false}, path));
  EXPECT_EQ(folder.read("config/kistrel/tools.ini"), "DeadSquares:1\r\nZoomToWindow:0");
  EXPECT_EQ(ReadToolOptions(path), (ToolOptions{true, false}));
  // With no path there is nowhere to write, which is reported as false.
  EXPECT_FALSE(WriteToolOptions({true, false}, ""));
}

}  // namespace
}  // namespace kistrel
