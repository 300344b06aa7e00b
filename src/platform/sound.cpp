#include "platform/sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QAudioDevice>
#include <QSoundEffect>
#include <QUrl>
#include <QPointer>

namespace kv {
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

ISound* g_sound = nullptr;

QtSound& realSound() {
  static QtSound real;
  return real;
}

void QtSound::releaseAll() {
  QtSound& r = realSound();
  delete r.effect_.data();
  r.cleanupRegistered_ = false;
}
}  // namespace

ISound& sound() {
  if (g_sound) return *g_sound;
  return realSound();
}

void setSound(ISound* s) { g_sound = s; }

QString resourceSoundPath(int id) {
  if (id < 101 || id > 124 || id == 116) return {};
  return QStringLiteral(":/sounds/%1.wav").arg(id);
}

}  // namespace kv
