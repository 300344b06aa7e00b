#pragma once
// The games attached to a main window: the word game with its best lists and the memory game,
// behind the GamePort that the rest of the program calls. The main window's wiring creates
// one with its GamesHost, hands it the copying exercise's and the tips' ports, and passes it
// to the callers in place of gamesNone().
#include "canvas/menucommands.h"
#include "games/memorygamewindow.h"
#include "games/wordgame.h"
#include "games/wordgamebestlists.h"
#include "words/gameport.h"

#include <QObject>
#include <QPointer>

namespace kv {

class CopyingPort;
class GamesHost;
class TipsPort;

namespace games {

// Registers the games' windows with the prompt service: BestListWindow, EnterNameDialog (the name
// prompt) and BestTimesWindow. Called once at start-up; tests that show the real windows call it.
void installGameWindows();

class Games : public QObject, public GamePort {
  Q_OBJECT
 public:
  explicit Games(GamesHost& host, QObject* parent = nullptr);
  ~Games() override;

  void setCopying(CopyingPort* copying) { word_.setCopying(copying); }
  void setTips(TipsPort* tips) { word_.setTips(tips); }

  // --- GamePort ---
  bool running() const override { return word_.GameRunning(); }
  void startOrStopGame() override { word_.startOrStop(); }
  void keepLearnersWordList() override { word_.keepLearnersWordList(); }
  void wordCollected(const QString& word) override { word_.wordCollected(word); }
  void ReadScores() override { scores_.ReadScores(); }
  void ReadScoresVokal() override { scores_.ReadScoresVokal(); }
  void ResetScores() override { scores_.ResetScores(); }
  void ResetScoresVokal() override { scores_.ResetScoresVokal(); }
  void ResetMemoryVelgrin(const QString& kind) override;

  bool kurzVokalGame() const { return word_.KurzVokalGame(); }
  bool langVokalGame() const { return word_.LangVokalGame(); }
  int gameLevel() const { return word_.GameLevel(); }
  void setGameLevel(int level) { word_.setGameLevel(level); }
  // The game button's right press: the best list of the word game or, with a vowel box
  // set, of the vowel game.
  void showGameBestList() { word_.showBestList(); }
  // The memory game: opens it for "PREFIX", "TILVEX" or "SUFFIX" (the intro plays, then the
  // first game is dealt); shows a kind's best list.
  void MemoryDisplay(const QString& kind);
  void ShowBestTimes(const QString& message, const QString& kind);
  bool memoryOpen() const;

  // The main menu's game and best-list commands (Kobrel, Pindary, the best lists); the
  // best-list commands do nothing while a game runs. Without games the rows show and run
  // nothing.
  static std::vector<CommandRow> commandRows(QPointer<Games> g);
  std::vector<CommandRow> commandRows() { return commandRows(this); }

  WordGame& wordGame() { return word_; }
  WordGameBestLists& scores() { return scores_; }
  MemoryGameWindow* memoryWindow() const { return memory_; }

 private:
  GamesHost& host_;
  WordGameBestLists scores_;
  WordGame word_;
  QPointer<MemoryGameWindow> memory_;
};

}  // namespace games
}  // namespace kv
