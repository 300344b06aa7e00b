#include "platform/sound.h"

// The sounds through Qt Multimedia and the system beep: the program's real sound, registered
// with the sound service when the program starts.
#include <QApplication>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace kv {
namespace qtsound {
namespace {
class QtSound : public ISound {
 public:
  void playResource(int id) override {
    const QString path = resourceSoundPath(id);
    if (path.isEmpty() || !QFile::exists(path)) return;
    play(QUrl(QStringLiteral("qrc") + path));
  }
  void playFile(const QString& path) override {
    if (!QFile::exists(path)) return;
    play(QUrl::fromLocalFile(path));
  }
  void stop() override {
    if (effect_) effect_->stop();
  }
  void beep() override { QApplication::beep(); }

 private:
  void play(const QUrl& url) {
    if (!QCoreApplication::instance()) return;
    // Without an audio device there is nothing to play to.
    if (QMediaDevices::defaultAudioOutput().isNull()) return;
    if (!cleanupRegistered_) {
      // The effects must go while the application and its audio back end still exist.
      qAddPostRoutine(&QtSound::releaseAll);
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
  static void releaseAll();
  bool cleanupRegistered_ = false;
  QPointer<QSoundEffect> effect_;
};

QtSound& realSound() {
  static QtSound real;
  return real;
}

void QtSound::releaseAll() {
  QtSound& r = realSound();
  delete r.effect_.data();
  r.cleanupRegistered_ = false;
}

const bool registeredQtSound = [] {
  setRealSound(&realSound());
  return true;
}();
}  // namespace
}  // namespace qtsound
}  // namespace kv
