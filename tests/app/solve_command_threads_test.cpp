// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/SolveCommand.h"
#include "support/TempFolder.h"

// kistrel-solve's progress line: drawn from the calling thread while the
// searches run on their own.

namespace kistrel {
namespace {

TEST(SolveCommandThreads, DrawsAndClearsTheProgressLine) {
  kistrel::test_support::TempFolder folder;
  const std::string path = folder.write("room.xsb", "#######\r\n#@ $ .#\r\n#######\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunSolveCommand({"--threads", "2", path}, out, err, true), kAllSolved);
  EXPECT_EQ(out.str().rfind(path + ": solved, 3 moves", 0), 0u);
  // A quick solve may finish before the first progress line; any line drawn
  // is cleared again before the result.
  EXPECT_TRUE(err.str().empty() || err.str().ends_with("\r\x1b[K")) << err.str();
}

}  // namespace
}  // namespace kistrel
