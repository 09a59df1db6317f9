// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <string_view>

// The failure sound. Its player lives in a plugin of its own,
// plugins/kistrel-sound.so in the executable's folder (QtSoundPlugin.cpp),
// which the program opens the first time it plays a sound: Qt Multimedia
// and the sound system behind it (the sound server's client, the codecs)
// load with the plugin, not at start-up.
namespace kistrel::platform::qt {

// What the plugin offers.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // Plays a wave file without waiting, cutting one still playing. A missing
  // or unreadable file, or a desktop without sound output, plays nothing.
  // Called on the user-interface thread once the application object exists.
  virtual void play(const QString& path) = 0;
};

// A folder of its own keeps the plugin out of the system's library search.
inline constexpr std::string_view kSoundPluginFile = "plugins/kistrel-sound.so";
// The plugin's one entry: makes its player, which the caller owns.
inline constexpr const char* kSoundPlayerFactory = "kistrelMakeSoundPlayer";
using SoundPlayerFactory = SoundPlayer* (*)();

// The player, loaded on first use from the running executable's folder. The
// plugin stays loaded for the rest of the run: Qt Multimedia keeps threads
// and registrations that would outlive an unloaded library.
class LazySound {
 public:
  LazySound() = default;
  ~LazySound();
  LazySound(const LazySound&) = delete;
  LazySound& operator=(const LazySound&) = delete;

  // Loads the plugin first if it is not loaded yet; a plugin that cannot
  // be loaded is not tried again, and no sound plays.
  void play(const QString& path);
  // Drops the player (before the application object goes).
  void reset();

 private:
  std::unique_ptr<SoundPlayer> player_;
  bool tried_ = false;
};

}  // namespace kistrel::platform::qt
