// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/CommandTable.h"

#include <gtest/gtest.h>

namespace kistrel {
namespace {

enum class Expect { Unassigned, Idle, Any };

// Which numbers are assigned, and which wait for the input gate.
Expect expectedGate(int number) {
  // The Tools menu numbers on from 40047.
  if (number < 40001 || number > 40053) return Expect::Unassigned;
  if (number == 40004 || (number >= 40015 && number <= 40019) || number == 40042) return Expect::Unassigned;
  switch (number) {
    case 40005:                  // Exit
    case 40006:                  // Help, Contents
    case 40007:                  // Help, About
    case 40038:                  // Save as
    case 40040:                  // Edit title
    case 40041:                  // Edit author
    case 40044:                  // Change graphics
    case 40045:                  // 16 x 16
    case 40046:                  // 32 x 32
      return Expect::Any;
    default:
      return number >= 40031 && number <= 40037 ? Expect::Any : Expect::Idle;  // edit tools
  }
}

TEST(CommandTable, GatesEveryNumberAsAssigned) {
  for (int number = 39990; number <= 40060; ++number) {
    const CommandEntry* entry = FindCommand(number);
    switch (expectedGate(number)) {
      case Expect::Unassigned:
        EXPECT_EQ(entry, nullptr) << number;
        break;
      case Expect::Idle:
        ASSERT_NE(entry, nullptr) << number;
        EXPECT_EQ(entry->gate, CommandGate::Idle) << number;
        EXPECT_NE(entry->handler, nullptr) << number;
        break;
      case Expect::Any:
        ASSERT_NE(entry, nullptr) << number;
        EXPECT_EQ(entry->gate, CommandGate::Any) << number;
        EXPECT_NE(entry->handler, nullptr) << number;
        break;
    }
  }
  EXPECT_EQ(FindCommand(0), nullptr);
  EXPECT_EQ(FindCommand(-40001), nullptr);
  EXPECT_EQ(FindCommand(40001 + 65536), nullptr);
}

}  // namespace
}  // namespace kistrel
