// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

#include "Backend.h"
#include "platform/headless/HeadlessPlatform.h"

namespace kistrel::contract {

// Lets the contract suite act on a HeadlessPlatform directly: an action of the user becomes a call
// on the platform object held here, and what the program shows is read back from that same object,
// with no widgets in between. open comes before the calls that work on the menu, toolbar, status
// bar or view, since it creates them.
class HeadlessBackend final : public Backend {
 public:
  platform::Platform& desktop() override { return desktop_; }

  void open(NotingWindow& window, Rect view) override {
    openContractWindow(desktop_, window, view);
  }

  void pressKey(const Key& key) override { desktop_.pressKey(key); }
  void queueKey(const Key& key) override { desktop_.postKey(key); }
  bool clickToolbar(int command) override { return desktop_.clickToolbar(command); }
  void clickMenu(int command) override { desktop_.clickMenu(command); }
  // The item found is used without a check, so the command has to stand in kMenu: kOpen does,
  // kUnlisted does not.
  bool menuEnabled(int command) override { return desktop_.menuItem(command)->enabled; }
  bool menuChecked(int command) override { return desktop_.menuItem(command)->checked; }
  bool toolbarChecked(int command) override { return desktop_.toolbarButton(command)->checked; }
  std::vector<int> statusEdges() override { return desktop_.statusParts(); }
  std::string statusText(int part) override { return desktop_.statusText(part); }
  std::string shownCaption() override { return desktop_.caption(); }
  void answerNextBox(MessageAnswer answer) override { desktop_.queueMessageAnswer(answer); }
  ShownBox lastBox() override {
    // The latest box is the last in the list, so at least one has to have been shown before this
    // is called.
    const auto& box = desktop_.messageBoxes().back();
    return {box.text, box.title, box.icon, box.buttons};
  }
  void keysForNextDialog(std::vector<DialogKey> keys) override {
    std::vector<platform::DialogAction> script;
    for (DialogKey key : keys) {
      switch (key) {
        case DialogKey::Enter: script.push_back(platform::DialogAction::enter()); break;
        case DialogKey::Escape: script.push_back(platform::DialogAction::escape()); break;
        case DialogKey::CloseBox: script.push_back(platform::DialogAction::closeBox()); break;
      }
    }
    desktop_.queueDialogScript(std::move(script));
  }
  void cancelProgressWhenItShows(int report) override { desktop_.cancelProgressAt(report); }
  Rect viewClient() override {
    // The view's size is that of its picture: one of 200 by 100 pixels gives the rectangle 0, 0,
    // 200, 100.
    const platform::Image pixels = desktop_.boardViewPixels();
    return {0, 0, pixels.width, pixels.height};
  }
  std::uint32_t viewPixel(int x, int y) override { return desktop_.boardViewPixel(x, y); }
  std::uint32_t viewBackground() override { return platform::kHeadlessBackground; }
  void exposeView(Rect region) override { desktop_.paintBoardView(region); }
  void copyElsewhere(const std::string& text) override { desktop_.copyToClipboard(text); }
  std::string pasteElsewhere() override { return desktop_.clipboard(); }
  bool pumpUntil(const std::function<bool()>& done) override {
    // Ends the wait when `done` never holds; QtBackend has the same limit, as 10000 milliseconds.
    return desktop_.pumpUntil(done, std::chrono::seconds(10));
  }

 private:
  platform::HeadlessPlatform desktop_;
};

}  // namespace kistrel::contract
