#include "platform/sound.h"
#include "platform/soundplayer.h"

// The program's real sound: the files and built-in sounds checked here, played by the Qt
// Multimedia module loaded on the first sound: next to the program (as the build folder has
// it), else in the installed library folder, found by its path relative to the program's
// folder. Never by an absolute path of the build machine: that folder may be gone and taken
// over by anyone. Without the module nothing plays and nothing fails.
#include <QApplication>
#include <QFile>
#include <QLibrary>

namespace kv {
namespace {
class ModuleSound : public ISound {
 public:
  void playResource(int id) override {
    const QString path = resourceSoundPath(id);
    if (path.isEmpty() || !QFile::exists(path)) return;
    if (ISoundPlayer* p = player()) p->play(QUrl(QStringLiteral("qrc") + path));
  }
  void playFile(const QString& path) override {
    if (!QFile::exists(path)) return;
    if (ISoundPlayer* p = player()) p->play(QUrl::fromLocalFile(path));
  }
  void stop() override {
    if (player_) player_->stop();
  }
  void beep() override { QApplication::beep(); }

 private:
  ISoundPlayer* player() {
    if (tried_ || !QCoreApplication::instance()) return player_;
    tried_ = true;
    const QString app = QCoreApplication::applicationDirPath();
    for (const QString& dir : {app, app + QStringLiteral("/" KV_SOUND_MODULE_DIR)}) {
      QLibrary module(dir + QStringLiteral("/kalvento_sound"));
      if (auto entry = reinterpret_cast<KvSoundPlayerEntry>(module.resolve(KV_SOUND_PLAYER_ENTRY))) {
        player_ = entry();
        break;
      }
    }
    return player_;
  }
  bool tried_ = false;
  ISoundPlayer* player_ = nullptr;
};

const bool registeredModuleSound = [] {
  static ModuleSound real;
  setRealSound(&real);
  return true;
}();
}  // namespace
}  // namespace kv
