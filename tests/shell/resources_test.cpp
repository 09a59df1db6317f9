// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "resources/CommandIds.h"
#include "shell/CommandTable.h"

namespace kistrel {
namespace {

using platform::KeyCode;
using platform::ToolbarButtonKind;

// The menu as one line per item: "popup|command|text", "popup|-" for a
// separator.
std::vector<std::string> menuListing() {
  // Walks the popups and their items in table order, so the position of a line is also checked by
  // a comparison with the result. A popup without items adds no line and would go unnoticed here.
  std::vector<std::string> lines;
  for (const platform::MenuPopup& popup : resources::mainMenu()) {
    for (const platform::MenuItem& item : popup.items) {
      std::string line(popup.text);
      // A separator is listed without its command and text, so whatever those two fields hold
      // cannot change the listing.
      if (item.isSeparator()) {
        line += "|-";
      } else {
        line += "|" + std::to_string(item.command) + "|" + std::string(item.text);
      }
      lines.push_back(line);
    }
  }
  return lines;
}

// Compares the complete listing, so a changed number, caption, mnemonic mark or key label fails
// just as a moved item does. The first row, for example, stands for an item of the &File popup
// with command 40039 and the text N&ew. A new menu item needs its row at the same place in this
// list.
TEST(Menu103, HoldsEveryPopupAndItemInOrder) {
  const std::vector<std::string> expected = {
      "&File|40039|N&ew",
      "&File|40001|&Open...\tCtrl + O",
      "&File|40002|&ReOpen",
      "&File|40038|&Save as...",
      "&File|40003|&Close",
      "&File|-",
      "&File|40020|&Next\tCtrl + N",
      "&File|40021|&Last\tCtrl + L",
      "&File|-",
      "&File|40044|Change graphics...",
      "&File|40045|16 x 16",
      "&File|40046|32 x 32",
      "&File|-",
      "&File|40043|Con&vert...",
      "&File|-",
      "&File|40005|E&xit",
      "&Mode|40024|&Game",
      "&Mode|40025|&Replay",
      "&Mode|40026|&Edit",
      "&Game|40008|Re&start\tCtrl + S",
      "&Game|40022|&Fast Undo\tBackSpace",
      "&Game|40023|F&ast Redo\tEnter",
      "&Game|40010|&Undo\tF7",
      "&Game|40009|&Redo\tF8",
      "&Replay|40027|By &Move",
      "&Replay|40028|By &Push",
      "&Replay|40029|By &Line",
      "&Replay|40030|By &Box",
      "&Edit|40031|&Box",
      "&Edit|40032|Bo&x on destination",
      "&Edit|40033|&Pusher",
      "&Edit|40034|Pus&her on destination",
      "&Edit|40035|&Destination",
      "&Edit|40036|&Floor",
      "&Edit|40037|&Wall",
      "&Edit|-",
      "&Edit|40040|Edit &title",
      "&Edit|40041|Edit author",
      "&Help|40006|&Contents",
      "&Help|-",
      "&Help|40007|&About...",
  };
  EXPECT_EQ(menuListing(), expected);
}

// The set of seen commands spans all popups, so a command used in two different popups fails as
// well as one repeated within a popup. Separators are passed over, since they reach no command.
TEST(Menu103, EveryItemReachesAnAssignedCommandOnce) {
  std::set<int> seen;
  for (const platform::MenuPopup& popup : resources::mainMenu()) {
    for (const platform::MenuItem& item : popup.items) {
      if (item.isSeparator()) continue;
      EXPECT_NE(FindCommand(item.command), nullptr) << item.text;
      // The second part of what insert returns is false when the number was already in the set,
      // which is how a duplicate shows up.
      EXPECT_TRUE(seen.insert(item.command).second) << item.text;
    }
  }
}

// The rows are compared by index, so the order of the accelerators is fixed along with their keys
// and commands.
TEST(AcceleratorTable109, MapsTheThirteenKeys) {
  struct Expected {
    KeyCode code;
    char letter;
    bool ctrl;
    int command;
  };
  const Expected expected[] = {
      {KeyCode::Letter, 'O', true, 40001}, {KeyCode::Letter, 'S', true, 40008},
      {KeyCode::Letter, 'N', true, 40020}, {KeyCode::Letter, 'L', true, 40021},
      {KeyCode::Letter, 'M', true, 40004}, {KeyCode::Backspace, 0, false, 40022},
      {KeyCode::Enter, 0, false, 40023},   {KeyCode::F7, 0, false, 40010},
      {KeyCode::F8, 0, false, 40009},      {KeyCode::Up, 0, false, 40011},
      {KeyCode::Down, 0, false, 40012},    {KeyCode::Left, 0, false, 40013},
      {KeyCode::Right, 0, false, 40014},
  };
  const auto table = resources::acceleratorTable();
  // Stops the test on a different length, because the loop below indexes both tables with one
  // counter and would run past the shorter expected array.
  ASSERT_EQ(table.size(), std::size(expected));
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].code, expected[i].code) << i;
    // The letter counts only for letter keys. The 0 in the rows for Backspace, Enter, the function
    // keys and the arrows is a filler and is not compared.
    if (expected[i].code == KeyCode::Letter) {
      EXPECT_EQ(table[i].letter, expected[i].letter) << i;
    }
    EXPECT_EQ(table[i].ctrl, expected[i].ctrl) << i;
    EXPECT_EQ(table[i].command, expected[i].command) << i;
  }
}

TEST(Toolbar113, HoldsFifteenButtonsWithTheirImages) {
  struct Expected {
    ToolbarButtonKind kind;
    int image;
    int command;
  };
  constexpr auto Sep = ToolbarButtonKind::Separator;
  constexpr auto Push = ToolbarButtonKind::Push;
  constexpr auto Check = ToolbarButtonKind::CheckGroup;
  // Three separators and twelve buttons make up the fifteen entries. The image numbers run from 0
  // to 11 over the buttons alone, so a separator does not use up a picture.
  const Expected expected[] = {
      {Sep, 0, 0},        {Push, 0, 40001},   {Push, 1, 40021},   {Push, 2, 40020},  {Sep, 0, 0},
      {Push, 3, 40022},   {Push, 4, 40023},   {Sep, 0, 0},        {Check, 5, 40031}, {Check, 6, 40032},
      {Check, 7, 40033},  {Check, 8, 40034},  {Check, 9, 40035},  {Check, 10, 40036}, {Check, 11, 40037},
  };
  const auto buttons = resources::toolbarButtons();
  ASSERT_EQ(buttons.size(), std::size(expected));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i].kind, expected[i].kind) << i;
    EXPECT_EQ(buttons[i].command, expected[i].command) << i;
    // A separator's image is left unchecked, while its command has been compared above and must be
    // 0.
    if (expected[i].kind != Sep) {
      EXPECT_EQ(buttons[i].image, expected[i].image) << i;
    }
  }
}

// The pictures carried inside the program decode to their stated sizes: a
// strip of twelve 16 x 16 button images and the icon in two sizes, which
// keeps its transparency.
TEST(EmbeddedImages, DecodeToTheirSizes) {
  // Looks for the generated source when the test runs and skips the test if it is absent, as there
  // are then no pictures to measure.
  if (!std::filesystem::exists(std::filesystem::path(KISTREL_SOURCE_DIR) / "resources/generated/EmbeddedImages.cpp")) {
    GTEST_SKIP() << "built without the embedded pictures";
  }
  struct Expected {
    // A reference, so that filling the table copies no pixels.
    const platform::Image& image;
    int width;
    int height;
  };
  const Expected expected[] = {
      {resources::toolbarImages(), resources::kToolbarImageWidth * resources::kToolbarImageCount, 16},
      {resources::programIcon(), 32, 32},
      {resources::programSmallIcon(), 16, 16},
  };
  for (const Expected& e : expected) {
    EXPECT_EQ(e.image.width, e.width);
    EXPECT_EQ(e.image.height, e.height);
    // One element per pixel with no padding at the row ends: the 32 x 32 icon must hold exactly
    // 1024. The cast comes before the multiplication, so the product is formed as a size_t.
    EXPECT_EQ(e.image.pixels.size(), static_cast<std::size_t>(e.width) * e.height);
  }
  // The buttons stand on the button-face grey; their pixels carry no alpha.
  const auto& strip = resources::toolbarImages().pixels;
  // This search also fails on an empty strip, which the all_of check below would accept.
  EXPECT_NE(std::find(strip.begin(), strip.end(), 0x00C0C0C0u), strip.end());
  EXPECT_TRUE(std::all_of(strip.begin(), strip.end(), [](std::uint32_t pixel) { return (pixel >> 24) == 0; }));
  // The icon is not a plain square: some pixels are transparent, some opaque.
  for (const platform::Image* icon : {&resources::programIcon(), &resources::programSmallIcon()}) {
    // Both flags start afresh for each icon, so one icon cannot pass on the pixels of the other.
    bool transparent = false;
    bool opaque = false;
    for (std::uint32_t pixel : icon->pixels) {
      // The top byte is the alpha value. Only 0 and 0xFF count here; a partly transparent pixel
      // such as one with 0x80 sets neither flag.
      transparent = transparent || (pixel >> 24) == 0;
      opaque = opaque || (pixel >> 24) == 0xFF;
    }
    EXPECT_TRUE(transparent);
    EXPECT_TRUE(opaque);
  }
}

}  // namespace
}  // namespace kistrel
