#pragma once
// The recorded stem vowels: which recording a stem's vowel has, and the recordings of the
// window "Vokale anhören".
#include <QString>
#include <vector>

namespace kv {

struct VokalClass {
  const char* file;  // the recording's file name in "sounds kurz lang", e.g. "ka.wav"
  std::vector<const char*> stems;
};

// The 20 vowel classes in the order they are compared.
const std::vector<VokalClass>& vokalClasses();
// The recording of a stem ("" when no class holds it): the word is lower-cased and must
// equal a stem as a whole.
QString vokalFileFor(const QString& word);
// Full path of a recording of the folder "sounds kurz lang".
QString vokalSoundPath(const QString& fileName);
// Plays the recorded vowel of the word's stem when the setting SoundOnActions is on. True when
// a recording was played: otherwise the learner heard no answer.
bool PlayTheVokal(const QString& word);

// The recordings behind the 38 click areas of the window, in label order.
const std::vector<const char*>& vokalLabelFiles();

}  // namespace kv
