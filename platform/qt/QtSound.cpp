// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtSound.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kistrel::platform::qt {

namespace {

// The plugin in the running executable's own folder: the build's bin/
// folder, or the installed program folder.
std::string pluginPath() {
  std::error_code error;
  const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return (own.parent_path() / kSoundPluginFile).string();
}

SoundPlayer* loadPlayer() {
  const std::string path = pluginPath();
  if (path.empty()) return nullptr;
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  const auto make = reinterpret_cast<SoundPlayerFactory>(dlsym(library, kSoundPlayerFactory));
  return make != nullptr ? make() : nullptr;
}

}  // namespace

LazySound::~LazySound() { reset(); }

void LazySound::play(const QString& path) {
  if (!tried_) {
    tried_ = true;
    player_.reset(loadPlayer());
  }
  if (player_) player_->play(path);
}

void LazySound::reset() { player_.reset(); }

}  // namespace kistrel::platform::qt
