#pragma once
// Sounds: the 23 numbered built-in sounds (101 to 124, no 116) and sound files of the
// program folder. One sound at a time: a new one cuts off the one still playing. Without an
// audio device nothing plays and nothing fails.
#include <QString>

namespace kv {

class ISound {
 public:
  virtual ~ISound() = default;
  virtual void playResource(int id) = 0;
  virtual void playFile(const QString& path) = 0;
  virtual void stop() = 0;
  // The system's short warning sound; a sound without one stays silent.
  virtual void beep() {}
};

ISound& sound();
// Test seam: tests install FakeSound (tests/support/fakes.h), which records what would play;
// nullptr restores the real one.
void setSound(ISound* s);
// The real sound (Qt Multimedia, `platform/qtsound.cpp`) registers itself here; a program
// without it plays nothing.
void setRealSound(ISound* s);

// Plays built-in sound `id` without waiting; unknown ids are ignored.
inline void PlayResSound(int id) { sound().playResource(id); }

// The resource path of a built-in sound (":/sounds/<id>.wav"); empty for an unknown id.
QString resourceSoundPath(int id);

}  // namespace kv
