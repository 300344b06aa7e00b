#pragma once
// What the options dialog needs of the program around it: where the confirmed values go,
// the canvas's kind filter, shown again for all kinds after OK, and the games' best lists, which the dialog's three
// reset buttons reset and read again. Each reset asks its own question and acts on the stored list at once, whatever
// the dialog's OK or Abbrechen does afterwards.
//
// Each main window's wiring implements it for the window's own dialog; tests record the
// calls.
#include <QString>

namespace kv {

class SettingsTargets;

class OptionsHost {
 public:
  virtual ~OptionsHost() = default;

  // The window's controls and neighbours the confirmed values are pushed into
  // (ApplySettings).
  virtual SettingsTargets& settingsTargets() = 0;

  // RecallFilter(kind) of the main window: 3 shows every tile kind.
  virtual void recallFilter(int kind) = 0;

  // The word game's best list "scores.lst": ResetScores asks and rewrites the file,
  // ReadScores brings the list held in memory up to date with it.
  virtual void resetScores() = 0;
  virtual void readScores() = 0;
  // The vowel game's best list "ScoresVokal.lst".
  virtual void resetScoresVokal() = 0;
  virtual void readScoresVokal() = 0;
  // The memory game's lists: kind "TILVEX", "PREFIX", "SUFFIX" or "ALL" (the dialog resets
  // all of them).
  virtual void resetMemoryVelgrin(const QString& kind) = 0;
};

}  // namespace kv
