// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/UiTypes.h"

// How keys and radio marks work on every desktop, whatever the toolkit.
namespace kistrel::platform {

// What a key comes to with the accelerator table: nothing of the table (the
// key goes on to the window), a command to send, or a key whose command's
// menu item is grayed, which is taken and sends nothing.
struct AcceleratorMatch {
  enum class Kind { NotInTable, Command, Grayed };
  Kind kind = Kind::NotInTable;
  int command = 0;
};

// The first entry of the table that matches the key decides. `grayed`
// answers whether the menu item of a command is grayed (a command without a
// menu item is never grayed).
template <typename Grayed>
AcceleratorMatch matchAccelerator(std::span<const Accelerator> table, const Key& key, Grayed grayed) {
  for (const Accelerator& accelerator : table) {
    if (!accelerator.matches(key)) continue;
    if (grayed(accelerator.command)) return {AcceleratorMatch::Kind::Grayed, accelerator.command};
    return {AcceleratorMatch::Kind::Command, accelerator.command};
  }
  return {};
}

// A radio group is the run of items from `first` to `last` in the popup that
// holds `first` (its items' commands in order, 0 for a separator). Answers
// the positions of that run, first and last included, or nothing when the
// run does not exist there (`last` missing or before `first`) or `checked`
// is not one of its items: the marks then stay as they are.
inline std::optional<std::vector<std::size_t>> radioRun(std::span<const int> popup, int first, int last,
                                                        int checked) {
  std::size_t from = popup.size();
  for (std::size_t i = 0; i < popup.size(); ++i) {
    if (popup[i] == first && first != 0) {
      from = i;
      break;
    }
  }
  if (from == popup.size()) return std::nullopt;
  std::vector<std::size_t> run;
  bool found = false;
  for (std::size_t i = from; i < popup.size(); ++i) {
    run.push_back(i);
    found = found || (popup[i] == checked && checked != 0);
    if (popup[i] == last) return found ? std::optional(run) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace kistrel::platform
