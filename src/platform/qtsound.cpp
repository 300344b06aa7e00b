#include "platform/soundplayer.h"

// The sounds through Qt Multimedia: the module the program's sound service loads on first use.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>

namespace kv {
namespace qtsound {
namespace {
class QtSoundPlayer : public ISoundPlayer {
 public:
  void play(const QUrl& url) override {
    if (!QCoreApplication::instance()) return;
    // Without an audio device there is nothing to play to.
    if (QMediaDevices::defaultAudioOutput().isNull()) return;
    if (!cleanupRegistered_) {
      // The effects must go while the application and its audio back end still exist.
      qAddPostRoutine(&QtSoundPlayer::releaseAll);
      cleanupRegistered_ = true;
    }
    // A fresh effect per sound: the new one is loaded first, then the old one is stopped and
    // released, so the newest sound wins.
    QSoundEffect* old = effect_;
    effect_ = new QSoundEffect;
    effect_->setSource(url);
    if (old) {
      old->stop();
      old->deleteLater();
    }
    effect_->play();
  }
  void stop() override {
    if (effect_) effect_->stop();
  }

  static void releaseAll();

 private:
  bool cleanupRegistered_ = false;
  QPointer<QSoundEffect> effect_;
};

QtSoundPlayer& player() {
  static QtSoundPlayer p;
  return p;
}

void QtSoundPlayer::releaseAll() {
  QtSoundPlayer& p = player();
  delete p.effect_.data();
  p.cleanupRegistered_ = false;
}
}  // namespace
}  // namespace qtsound
}  // namespace kv

extern "C" Q_DECL_EXPORT kv::ISoundPlayer* kalvento_sound_player() { return &kv::qtsound::player(); }
