#pragma once
// The timed word game: its state, the game button, the start of each level and the stop, the
// minute clocks with their captions, the change from building to typing, the end with points
// and best list, the word hint and the game's spelling and vowel tips.
#include "controls/utimerctl.h"
#include "platform/timercomponent.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

namespace kv {

class CopyingPort;
class GamesHost;
class TipsPort;

namespace games {

class ModHighScore;

class WordGame : public QObject {
  Q_OBJECT
 public:
  enum class Phase { Idle, Preparation, Typing, Ending };

  WordGame(GamesHost& host, ModHighScore& scores, QObject* parent = nullptr);

  void setCopying(CopyingPort* copying) { copying_ = copying; }
  void setTips(TipsPort* tips) { tips_ = tips; }
  // Whether the game's own memory window is open (the spelling tip waits while it is).
  std::function<bool()> memoryOpen;

  // --- state (GameRunning, GameLevel, KurzVokalGame, LangVokalGame, minutes) ---
  bool GameRunning() const { return running_; }
  bool KurzVokalGame() const { return kurz_; }
  bool LangVokalGame() const { return lang_; }
  int GameLevel() const { return level_; }
  void setGameLevel(int level);
  int GameMinutes() const { return gameMinutes_; }
  int PreparationMinutes() const { return prepMinutes_; }
  void setGameMinutes(int m) { gameMinutes_ = m; }
  void setPreparationMinutes(int m) { prepMinutes_ = m; }
  Phase phase() const { return phase_; }

  // --- the game button ---
  void Check3_Click();
  void Check3_MouseDown(int button, int shift);
  void StartTheGame(int level);
  void StopTheGame();

  // --- the clock ---
  void PreparationTimer_Timer();
  void GameTimer_Timer();
  // The caption on a change of the bar's value (the game's own changes run it; the wiring
  // runs it for changes others make).
  void GameProgress_ValueChanged();

  // --- hints, tips, points ---
  void GetGameWordHint();
  void ShowGameWordHint();
  void GameWordHintTimer_Tick();
  void TimerWordHint_Timer();
  void GameTipTimer_Tick();
  void VokalTipTimer_Tick();
  int GetPoints(const QString& kind);
  int GetCorrectNumWords(const QString& kind);
  // A right word during a game: added once to the collected words, the count shown.
  void wordCollected(const QString& word);

  utimerCTL& PreparationTimer() { return prepTimer_; }
  utimerCTL& GameTimer() { return gameTimer_; }
  // The one-shot timers of the game (the window's own when it adopted them).
  TimerComponent& GameTipTimer() { return *(refreshTimers(), tip_); }
  TimerComponent& GameWordHintTimer() { return *(refreshTimers(), hint_); }
  TimerComponent& VokalTipTimer() { return *(refreshTimers(), vokal_); }
  QTimer& TimerWordHint() { return *(refreshTimers(), wordHint_); }
  // The main window keeps the tip timers and releases them when it closes: the game then uses
  // them instead of its own (a null entry keeps its own).
  void adoptTimers(TimerComponent* gameTip, TimerComponent* wordHint, TimerComponent* vokalTip, QTimer* hideHint);

  // Releases the timers (the main window's closing).
  void shutdown();

 private:
  void lockToolbar(bool levelThreeOrder, bool withVowelBoxes);
  void startMinuteTimer(utimerCTL& t);
  static void stopMinuteTimer(utimerCTL& t);
  void stopTipTimers();
  void setBar(int max, const QString& unitOne, const QString& unitMany);
  void setBarValue(int value);
  // The first steps of either phase's end: the sound, the canvas put back, the clock stopped.
  void beginEnding(utimerCTL& timer, int sound);
  void endPreparation();
  void endGame();
  bool retypeRunning() const;

  GamesHost& host_;
  ModHighScore& scores_;
  CopyingPort* copying_ = nullptr;
  TipsPort* tips_ = nullptr;

  bool running_ = false;
  bool kurz_ = false;
  bool lang_ = false;
  int level_ = 1;
  int gameMinutes_ = 7;
  int prepMinutes_ = 7;
  // The length of the running phase, taken when it starts: a change in the options during a
  // game must not move the end past the bar's maximum.
  int phaseMinutes_ = 0;
  Phase phase_ = Phase::Idle;

  utimerCTL prepTimer_;
  utimerCTL gameTimer_;
  void connectTimers();
  TimerComponent ownTip_, ownHint_, ownVokal_;
  QTimer ownWordHint_;
  // The timers in use; each falls back to the game's own when the window's goes away.
  struct Timers {
    QPointer<TimerComponent> tip, hint, vokal;
    QPointer<QTimer> wordHint;
  } adopted_;
  TimerComponent* tip_ = &ownTip_;
  TimerComponent* hint_ = &ownHint_;
  TimerComponent* vokal_ = &ownVokal_;
  QTimer* wordHint_ = &ownWordHint_;
  void refreshTimers();
};

}  // namespace games
}  // namespace kv
