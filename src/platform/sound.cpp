#include "platform/sound.h"

#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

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
    // A fresh effect per sound: the old one is stopped first, then released.
    if (effect_) effect_->stop();
    effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(url);
    effect_->play();
  }
  std::unique_ptr<QSoundEffect> effect_;
};

ISound* g_current = nullptr;
}  // namespace

ISound& sound() {
  if (g_current) return *g_current;
  static QtSound real;
  return real;
}

void setSound(ISound* s) { g_current = s; }

QString resourceSoundPath(int id) {
  if (id < 101 || id > 124 || id == 116) return {};
  return QStringLiteral(":/sounds/%1.wav").arg(id);
}

}  // namespace kv
