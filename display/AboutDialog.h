// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Platform.h"

// The About box (104): OK (also by Enter) ends it with 1, the close box with
// 0; Escape and every other command do nothing.
namespace kistrel {

class AboutProcedure final : public platform::DialogProcedure {
 public:
  void onInit(platform::DialogContext&) override {}
  void onCommand(platform::DialogContext& dialog, int control) override;
  void onClose(platform::DialogContext& dialog) override;
};

}  // namespace kistrel
