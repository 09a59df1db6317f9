// SPDX-License-Identifier: GPL-3.0-or-later
// A conversion splits its collection on a thread of its own under the
// progress dialog, also run under ThreadSanitizer: what it hands back to the
// Convert dialog is read only once it has ended.
#include <gtest/gtest.h>

#include <string>

#include "ProgramHarness.h"
#include "resources/DialogTemplates.h"

namespace kistrel::e2e {
namespace {

using platform::DialogAction;
namespace control = resources::control;

TEST(ConvertProgress, TheSplitRunsOnItsOwnThreadAndStopsAtCancel) {
  ProgramHarness h;
  h.start();
  std::string text;
  for (int n = 1; n <= 300; ++n) text += ";\n#@$.#\n";
  const std::string collection = h.writePuzzle("set.txt", text);
  for (int round = 0; round < 2; ++round) {
    // The second time the files are replaced, in batches: it is stopped
    // past the first one.
    if (round == 1) h.desktop().cancelProgressAt(260);
    h.desktop().queueDialogScript({DialogAction::setText(control::Field, collection), DialogAction::enter()});
    ASSERT_TRUE(h.clickMenu(command::Convert));
  }
  const auto shown = h.newMessages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Convert complete.");
  EXPECT_EQ(shown[1].text, "Convert cancelled. Puzzle files written: 260.");
  EXPECT_EQ(h.desktop().progressDialogs().back().reports.size(), 260u);
}

}  // namespace
}  // namespace kistrel::e2e
