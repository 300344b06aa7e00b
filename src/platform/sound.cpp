#include "platform/sound.h"

namespace kv {
namespace {
// Plays nothing: the sound of a program built without the window library.
class SilentSound : public ISound {
 public:
  void playResource(int) override {}
  void playFile(const QString&) override {}
  void stop() override {}
};

ISound* g_installedSound = nullptr;
ISound* g_realSound = nullptr;

ISound& silentSound() {
  static SilentSound silent;
  return silent;
}
}  // namespace

ISound& sound() {
  if (g_installedSound) return *g_installedSound;
  return g_realSound ? *g_realSound : silentSound();
}

void setSound(ISound* s) { g_installedSound = s; }

void setRealSound(ISound* s) { g_realSound = s; }

QString resourceSoundPath(int id) {
  if (id < 101 || id > 124 || id == 116) return {};
  return QStringLiteral(":/sounds/%1.wav").arg(id);
}

}  // namespace kv
