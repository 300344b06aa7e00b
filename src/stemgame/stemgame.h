#pragma once
// The stem game as the rest of the program sees it: the main menu opens its window (1701),
// shows its best list (3104) and resets it (3105); the word finder presses its "Einfügen" when
// it hands words over. One object for the whole run, made by the main window's wiring with
// the host that connects it to the other subsystems; it owns the options window, which stays
// loaded and hidden between openings.
#include "stemgame/stemgamehost.h"
#include "stemgame/stemgamestate.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace kv {
struct WordsState;
}

namespace kv::stemgame {

class StemGameDialog;
class StemGameOptionsDialog;

class StemGame : public QObject {
  Q_OBJECT
 public:
  // `words` is the main window's word material, which each stem game window works on.
  StemGame(StemGameHost* host, WordsState& words, QObject* parent = nullptr);
  ~StemGame() override;

  StemGameHost* host() const { return host_; }
  WordsState& words() const { return words_; }
  StemGameState& state() { return state_; }

  // --- the main menu (the caller does nothing while a word game runs) ---
  // 1701: the stem game window, modal over `owner`; a fresh window every time.
  void showWindow(QWidget* owner);
  // 3104: ReadScoresStamm, then DisplayHighScoresStamm(0, 0).
  void showBestList();
  // 3105: ResetScoresStamm, then ReadScoresStamm.
  void resetBestList();

  // --- for the word finder and others ---
  // The stem game window, while it is open; null otherwise.
  StemGameDialog* window() const;
  // The window tells when it is made and when it goes.
  void windowCreated(StemGameDialog* w);
  // "Einfügen" for the word finder's hand-over: nothing when the window is closed.
  void insertWords();

  // --- the best list "ScoresStamm.lst" ---
  // Reads the file into the state, writing the default list first when it cannot be read.
  bool ReadScoresStamm();
  // Replaces the file with the list in the state; reports a failure to the learner.
  bool WriteScoresStamm();
  // After the learner's confirmation replaces the file with the default list.
  void ResetScoresStamm();
  void DisplayHighScoresStamm(int points, int wrongCount);
  // The check at the end of a timed game.
  void CheckForHighScoreStamm(int points, int wrongCount);
  static QString scoresFile();

  // The options window (created hidden on first use, loaded from the store).
  StemGameOptionsDialog* options();

 private:
  StemGameHost* host_;
  WordsState& words_;
  StemGameState state_;
  QPointer<StemGameDialog> window_;
  QPointer<StemGameOptionsDialog> options_;
};

}  // namespace kv::stemgame
