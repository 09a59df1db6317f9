// SPDX-License-Identifier: GPL-3.0-or-later
// kistrel-sound.so: the failure sound's player on Qt Multimedia, opened by
// the program the first time it plays a sound (QtSound.h).
#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include "platform/qt/QtSound.h"

namespace kistrel::platform::qt {

namespace {

class SoundEffectPlayer final : public SoundPlayer {
 public:
  ~SoundEffectPlayer() override { delete effect_.data(); }

  void play(const QString& path) override {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) return;
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    if (effect_.isNull()) effect_ = new QSoundEffect;
    const QUrl source = QUrl::fromLocalFile(file.absoluteFilePath());
    // A new sound cuts the one still playing.
    effect_->stop();
    if (effect_->source() != source) effect_->setSource(source);
    effect_->play();
  }

 private:
  QPointer<QSoundEffect> effect_;
};

}  // namespace

}  // namespace kistrel::platform::qt

extern "C" __attribute__((visibility("default"))) kistrel::platform::qt::SoundPlayer* kistrelMakeSoundPlayer() {
  return new kistrel::platform::qt::SoundEffectPlayer;
}
