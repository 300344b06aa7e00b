#pragma once
// The part of the sounds that needs Qt Multimedia, built as a module of its own
// (`kalvento_sound`, from `qtsound.cpp`) that the program loads when it first plays a sound:
// Qt Multimedia and the audio system's libraries then cost nothing before the first window.
#include <QUrl>

namespace kv {

class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  // Plays the sound at `url` (a file or "qrc:" resource), cutting off the one still playing;
  // nothing without an audio device.
  virtual void play(const QUrl& url) = 0;
  virtual void stop() = 0;
};

}  // namespace kv

// The module's one entry point: its player, owned by the module.
#define KV_SOUND_PLAYER_ENTRY "kalvento_sound_player"
extern "C" {
using KvSoundPlayerEntry = kv::ISoundPlayer* (*)();
}
