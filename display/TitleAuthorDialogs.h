// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/LiveGame.h"
#include "platform/Platform.h"

// The procedures of the title dialog (111) and the author dialog (112). Field
// 1001 opens with the game's title or author; OK stores whatever it holds then
// (cut to 79 or 39 characters) and ends with 1, Cancel (1002) ends with 1 and
// the close box with 0, both changing nothing. Escape and every other command
// do nothing.
namespace kistrel {

enum class EditedText { Title, Author };

class TitleAuthorProcedure final : public platform::DialogProcedure {
 public:
  TitleAuthorProcedure(LiveGame& game, EditedText edited) : game_(game), edited_(edited) {}

  void onInit(platform::DialogContext& dialog) override;
  void onCommand(platform::DialogContext& dialog, int control) override;
  void onClose(platform::DialogContext& dialog) override;

 private:
  LiveGame& game_;
  EditedText edited_;
};

}  // namespace kistrel
