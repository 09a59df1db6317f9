// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/Resources.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "resources/CommandIds.h"

#if defined(KISTREL_HAVE_EMBEDDED_IMAGES)
#include "platform/Bmp.h"
#include "resources/generated/EmbeddedImages.h"
#endif

namespace kistrel::resources {

namespace {

using platform::Accelerator;
using platform::KeyCode;
using platform::MenuItem;
using platform::MenuPopup;
using platform::ToolbarButton;
using platform::ToolbarButtonKind;

// Supplies the menus, accelerator keys, toolbar buttons and pictures of the main window. Menus,
// keys and buttons are compile-time tables that meet in the command numbers: a menu line, a key
// and a button with the same number ask for the same thing. The window's own menu and key table
// are put together from the numbered resources and the Tools additions, and both the parts and the
// joined tables are handed out. Pictures are decoded from embedded bytes when first asked for, or
// are empty in a build without them. A separator is an entry with number 0 and no text.
constexpr MenuItem kSeparator{0, ""};

// The text after the tab only shows a shortcut; the key itself works through the accelerator
// tables. "Ctrl + O" here needs the entry for 'O' with the same command there, so change the two
// together.
constexpr MenuItem kFileItems[] = {
    {command::New, "N&ew"},
    {command::Open, "&Open...\tCtrl + O"},
    {command::ReOpen, "&ReOpen"},
    {command::SaveAs, "&Save as..."},
    {command::Close, "&Close"},
    kSeparator,
    {command::Next, "&Next\tCtrl + N"},
    {command::Last, "&Last\tCtrl + L"},
    kSeparator,
    {command::ChangeGraphics, "Change graphics..."},
    {command::Tiles16, "16 x 16"},
    {command::Tiles32, "32 x 32"},
    kSeparator,
    {command::Convert, "Con&vert..."},
    kSeparator,
    {command::Exit, "E&xit"},
};

constexpr MenuItem kModeItems[] = {
    {command::ModeGame, "&Game"},
    {command::ModeReplay, "&Replay"},
    {command::ModeEdit, "&Edit"},
};

constexpr MenuItem kGameItems[] = {
    {command::Restart, "Re&start\tCtrl + S"},
    {command::FastUndo, "&Fast Undo\tBackSpace"},
    {command::FastRedo, "F&ast Redo\tEnter"},
    {command::Undo, "&Undo\tF7"},
    {command::Redo, "&Redo\tF8"},
};

constexpr MenuItem kReplayItems[] = {
    {command::ReplayByMove, "By &Move"},
    {command::ReplayByPush, "By &Push"},
    {command::ReplayByLine, "By &Line"},
    {command::ReplayByBox, "By &Box"},
};

// The seven tools stand in the order of their toolbar buttons, which use images 5 to 11.
constexpr MenuItem kEditItems[] = {
    {command::EditBox, "&Box"},
    {command::EditBoxOnDestination, "Bo&x on destination"},
    {command::EditPusher, "&Pusher"},
    {command::EditPusherOnDestination, "Pus&her on destination"},
    {command::EditDestination, "&Destination"},
    {command::EditFloor, "&Floor"},
    {command::EditWall, "&Wall"},
    kSeparator,
    {command::EditTitle, "Edit &title"},
    {command::EditAuthor, "Edit author"},
};

constexpr MenuItem kHelpItems[] = {
    {command::HelpContents, "&Contents"},
    kSeparator,
    {command::About, "&About..."},
};

// The order counts: kWindowMenu picks these popups by index and takes the last one, 5, to be Help.
constexpr MenuPopup kMenu[] = {
    {"&File", kFileItems},     {"&Mode", kModeItems}, {"&Game", kGameItems},
    {"&Replay", kReplayItems}, {"&Edit", kEditItems}, {"&Help", kHelpItems},
};

constexpr MenuItem kToolsItems[] = {
    {command::Hint, "&Hint\tF4"},
    {command::Solve, "&Solve\tF5"},
    {command::ShowDeadSquares, "Show &dead squares\tF6"},
    kSeparator,
    {command::CopyPuzzle, "&Copy puzzle\tCtrl + C"},
    {command::CopyMoves, "Copy &moves\tCtrl + Shift + C"},
    {command::Paste, "&Paste\tCtrl + V"},
    kSeparator,
    {command::ZoomToWindow, "&Zoom to window"},
};

constexpr MenuPopup kToolsMenu{"&Tools", kToolsItems};

// Menu 103 with the Tools menu before Help.
constexpr MenuPopup kWindowMenu[] = {
    kMenu[0], kMenu[1], kMenu[2], kMenu[3], kMenu[4], kToolsMenu, kMenu[5],
};
// A seventh popup in kMenu would be left out of kWindowMenu without any error, so a change in
// their number stops the build here.
static_assert(std::size(kMenu) == 6);

// The values are key, letter (0 for keys that are not letters), Ctrl and command. The arrow keys
// and Ctrl+M have no menu line, so this table is the only one here that names their commands.
constexpr Accelerator kAccelerators[] = {
    {KeyCode::Letter, 'O', true, command::Open},
    {KeyCode::Letter, 'S', true, command::Restart},
    {KeyCode::Letter, 'N', true, command::Next},
    {KeyCode::Letter, 'L', true, command::Last},
    {KeyCode::Letter, 'M', true, command::Unassigned40004},
    {KeyCode::Backspace, 0, false, command::FastUndo},
    {KeyCode::Enter, 0, false, command::FastRedo},
    {KeyCode::F7, 0, false, command::Undo},
    {KeyCode::F8, 0, false, command::Redo},
    {KeyCode::Up, 0, false, command::Up},
    {KeyCode::Down, 0, false, command::Down},
    {KeyCode::Left, 0, false, command::Left},
    {KeyCode::Right, 0, false, command::Right},
};

// The fifth value is Shift. It alone tells the two entries for 'C' apart: Ctrl+C copies the
// puzzle, Ctrl+Shift+C the moves.
constexpr Accelerator kToolsAccelerators[] = {
    {KeyCode::F4, 0, false, command::Hint},
    {KeyCode::F5, 0, false, command::Solve},
    {KeyCode::F6, 0, false, command::ShowDeadSquares},
    {KeyCode::Letter, 'C', true, command::CopyPuzzle},
    {KeyCode::Letter, 'C', true, command::CopyMoves, true},
    {KeyCode::Letter, 'V', true, command::Paste},
};

// Table 109, then the Tools menu's keys; none of them is a key of table 109.
constexpr auto kWindowAccelerators = [] {
  // The size follows from the two tables, now 13 + 6 = 19, so a key added to either needs no
  // change here.
  std::array<Accelerator, std::size(kAccelerators) + std::size(kToolsAccelerators)> keys{};
  // Runs on through both loops: the first fills places 0 to 12, the second 13 to 18.
  std::size_t at = 0;
  for (const Accelerator& key : kAccelerators) keys[at++] = key;
  for (const Accelerator& key : kToolsAccelerators) keys[at++] = key;
  return keys;
}();

// Image 0 is also the picture of the Open button, so only the kind tells a separator from a
// button.
constexpr ToolbarButton kToolbarSeparator{ToolbarButtonKind::Separator, 0, 0};

// The second value is the image's place in the toolbar strip, counted from 0. The separators take
// no image: 12 buttons use images 0 to 11, and with 3 separators that makes 15 entries.
constexpr ToolbarButton kToolbar[] = {
    kToolbarSeparator,
    {ToolbarButtonKind::Push, 0, command::Open},
    {ToolbarButtonKind::Push, 1, command::Last},
    {ToolbarButtonKind::Push, 2, command::Next},
    kToolbarSeparator,
    {ToolbarButtonKind::Push, 3, command::FastUndo},
    {ToolbarButtonKind::Push, 4, command::FastRedo},
    kToolbarSeparator,
    {ToolbarButtonKind::CheckGroup, 5, command::EditBox},
    {ToolbarButtonKind::CheckGroup, 6, command::EditBoxOnDestination},
    {ToolbarButtonKind::CheckGroup, 7, command::EditPusher},
    {ToolbarButtonKind::CheckGroup, 8, command::EditPusherOnDestination},
    {ToolbarButtonKind::CheckGroup, 9, command::EditDestination},
    {ToolbarButtonKind::CheckGroup, 10, command::EditFloor},
    {ToolbarButtonKind::CheckGroup, 11, command::EditWall},
};
static_assert(std::size(kToolbar) == kToolbarButtonCount);

#if defined(KISTREL_HAVE_EMBEDDED_IMAGES)
// Bytes that do not decode give an empty picture rather than a failed start:
// blank buttons or the desktop's default icon are the worst outcome.
platform::Image decoded(std::span<const unsigned char> bytes, platform::BmpAlpha alpha) {
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::optional<platform::Image> image = platform::decodeBmp(data, alpha);
  // The move takes the decoded picture out of the optional instead of copying it.
  return image ? std::move(*image) : platform::Image{};
}
#endif

}  // namespace

std::span<const platform::MenuPopup> mainMenu() { return kMenu; }

std::span<const platform::Accelerator> acceleratorTable() { return kAccelerators; }

const platform::MenuPopup& toolsMenu() { return kToolsMenu; }

std::span<const platform::MenuPopup> windowMenu() { return kWindowMenu; }

// Covers the joined table; acceleratorTable() gives the first 13 of the same keys without those of
// the Tools menu.
std::span<const platform::Accelerator> windowAccelerators() { return kWindowAccelerators; }

std::span<const platform::ToolbarButton> toolbarButtons() { return kToolbar; }

// Decoded once, on first use; the statics' initialisation is thread-safe.
#if defined(KISTREL_HAVE_EMBEDDED_IMAGES)
const platform::Image& toolbarImages() {
  // The result is kept even when it is empty, so bytes that fail to decode are not tried again.
  static const platform::Image image = decoded(toolbarBitmap(), platform::BmpAlpha::Drop);
  return image;
}
const platform::Image& programIcon() {
  static const platform::Image image = decoded(programIconBitmap(), platform::BmpAlpha::Keep);
  return image;
}
const platform::Image& programSmallIcon() {
  // The small icon has its own bitmap and is not scaled from the large one, so either may be empty
  // without the other.
  static const platform::Image image = decoded(programSmallIconBitmap(), platform::BmpAlpha::Keep);
  return image;
}
#else
namespace {
// One empty picture serves all three functions, so callers use the same calls in both kinds of
// build.
const platform::Image kNoImage{};
}  // namespace
const platform::Image& toolbarImages() { return kNoImage; }
const platform::Image& programIcon() { return kNoImage; }
const platform::Image& programSmallIcon() { return kNoImage; }
#endif

}  // namespace kistrel::resources
