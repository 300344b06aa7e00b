#pragma once
// The best lists of the word game ("scores.lst") and of its vowel variant ("ScoresVokal.lst"):
// the twins of each operation, entered at a game end, shown from the game button and the
// canvas menu, reset from the menu and the options dialog.
#include "games/bestlistfile.h"

#include <QString>
#include <functional>

namespace kv::games {

class WordGameBestLists {  // ModHighScore
 public:
  WordGameBestLists();

  // GetCorrectNumWords of the word game: the number of right words of the kind ("TILVEX",
  // "VOKAL") that the encouragement line names. Unset: 0.
  std::function<int(const QString& kind)> correctNumWords;

  // Game end: reads the list, enters the points when they reach a place, asks the name,
  // writes the file and shows the list.
  void CheckForHighScore(int points);
  void CheckForHiScoreVokal(int points);
  // False when the file could neither be read nor created (the caller logs it).
  bool ReadScores();
  bool ReadScoresVokal();
  // Shows the list held in memory; with points above 0 the encouragement line names the
  // points and the right words. `kind` selects nothing.
  void DisplayHighScores(const QString& kind, int points, int words);
  void DisplayHiScoresVokal(const QString& kind, int points, int words);
  // After the question writes the default list to the file (not into memory).
  void ResetScores();
  void ResetScoresVokal();

  BestListFile& words() { return words_; }
  BestListFile& vokal() { return vokal_; }

 private:
  void check(BestListFile& file, int points, bool vokal);
  void display(BestListFile& file, int points, int words, bool vokal);
  BestListFile words_;
  BestListFile vokal_;
  // The window keeps its encouragement line when a caller passes negative points.
  QString lastEncourage_;
};

}  // namespace kv::games
