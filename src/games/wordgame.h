#pragma once
// The timed word game: its state, the game button, the start of each level and the stop, the
// minute clocks with their captions, the change from building to typing, the end with points
// and best list, the word hint and the game's spelling and vowel tips.
#include "controls/minutetimer.h"
#include "games/wordgameview.h"
#include "platform/clockdelay.h"
#include "words/keptwordlist.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

namespace kv {

class CopyingPort;
class GamesHost;
struct GamesLayout;
class TipsPort;

namespace games {

class WordGameBestLists;

// The game moves Idle -> (level 1: Preparation ->) Typing -> Idle on its game button, its
// minute clocks and the boxes at the end of each phase; every change of what the window
// shows goes into one WordGameView, which the host renders. Its inputs are events that set
// its state (the level chosen, the vowel boxes ticked); the presses it makes are signals,
// each carried out once by the window. Nothing here lets window events run: the only boxes
// are the existing modal ones.
class WordGame : public QObject {
  Q_OBJECT
 public:
  // Ending: the end of a phase is running (its box or the best list is open); the game
  // button waits meanwhile and stray ticks do nothing.
  enum class Phase { Idle, Preparation, Typing, Ending };

  WordGame(GamesHost& host, WordGameBestLists& scores, QObject* parent = nullptr);
  // A game still running when its window goes gives the learner's word list back.
  ~WordGame() override;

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
  Phase phase() const { return phase_; }
  const WordGameView& view() const { return v_; }

  // Where a picked word hint goes: at a point, or centred on the free area above the tool bar.
  enum class HintPlace { At, Centred };

  // --- the game button (Check3_MouseDown: left starts or stops, right shows the list) ---
  void startOrStop();
  void showBestList();
  void StartTheGame(int level);
  void StopTheGame();
  // The learner's word list goes aside until the game ends, however it ends (its words come
  // back then). A start takes it itself; the menus' starts, which clear the vowel boxes and
  // with them the list first, take it before that. Nothing happens while a game runs.
  void keepLearnersWordList();
  // A vowel box's value changed (the learner, the vowel game's start, the copying exercise):
  // K (0) alone set starts the short-vowel game, L (1) alone the long-vowel game, and either
  // set makes the right press show the vowel game's best list.
  void vowelBoxChanged(int index, bool set);
  // Unsets both vowel boxes (the menu's game start, the end of a game).
  void unsetVowelBoxes();

  // --- the clock ---
  void preparationMinutePassed();  // PreparationTimer_Timer
  void gameMinutePassed();         // GameTimer_Timer

  // --- hints, tips, points ---
  void GetGameWordHint();
  void ShowGameWordHint();
  void showWordHintOnTime();  // GameWordHintTimer_Tick
  void hideWordHint();        // TimerWordHint_Timer
  void showGameTipOnTime();   // GameTipTimer_Tick
  void showVowelTipOnTime();  // VokalTipTimer_Tick
  int GetPoints(const QString& kind);
  int GetCorrectNumWords(const QString& kind);
  // A right word during a game: added once to the collected words, the count shown.
  void wordCollected(const QString& word);

 signals:
  // The presses the game makes; the window carries each out once, with the control's own
  // action, whatever the learner did with the control in between.
  // A drag-mode button: 0 the word-check drag mode, 1 the normal one.
  void dragModePressed(int mode);
  // The word hint's box goes to `pos` or is centred.
  void hintPlaced(kv::games::WordGame::HintPlace place, QPoint pos);
  // Both vowel boxes unset; their value change applies the vowel modes as a click's does.
  void vowelBoxesUnset();
  // A game started: what a reader hears of it, the game's name and its first phase's minutes
  // ("Kobrel: 7 Minuten zum Wortbau"), which the eye reads off the progress bar.
  void startTold(const QString& told);

 private:
  // Hands the view to the host when it changed since the host last took it.
  void publish();
  void lockToolbar(bool withVowelBoxes);
  void startMinuteTimer(MinuteTimer& t);
  static void stopMinuteTimer(MinuteTimer& t);
  void stopTipTimers();
  void setBar(int max, const QString& unitOne, const QString& unitMany);
  void tellStart(bool vowel);
  void setBarValue(int value);
  void captionMinutesLeft();  // GameProgress_ValueChanged
  void beginEnding(MinuteTimer& timer, int sound);
  void endPreparation();
  // The box at the end of the preparation was closed: typing begins.
  void startTyping();
  void endGame();
  // Where the hint goes by the settings; nothing where it stays.
  std::optional<std::pair<HintPlace, QPoint>> hintPlace(const GamesLayout& layout) const;

  GamesHost& host_;
  WordGameBestLists& scores_;
  CopyingPort* copying_ = nullptr;
  TipsPort* tips_ = nullptr;

  bool running_ = false;
  bool kurz_ = false;
  bool lang_ = false;
  // The vowel boxes K and L as the learner or the program left them.
  bool vowelBoxes_[2] = {false, false};
  int level_ = 1;
  // The length of the running phase, read from the settings GameTimeOut and
  // GamePrepareTimeOut when it starts: a change in the options during a game must not move
  // the end past the bar's maximum.
  int phaseMinutes_ = 0;
  Phase phase_ = Phase::Idle;
  WordGameView v_;
  WordGameView shown_;

  // The minute clocks (PreparationTimer, GameTimer) and the hint and tip timers
  // (GameTipTimer, GameWordHintTimer, VokalTipTimer, TimerWordHint), all on the program clock;
  // the latter run once per start, and each handler above is what runs when its time has come.
  MinuteTimer prepTimer_;
  MinuteTimer gameTimer_;
  ClockDelay tipTimer_{[this] { showGameTipOnTime(); }};
  ClockDelay hintTimer_{[this] { showWordHintOnTime(); }};
  ClockDelay vokalTimer_{[this] { showVowelTipOnTime(); }};
  ClockDelay hideHintTimer_{[this] { hideWordHint(); }};
  // The learner's word list while a game fills it with its own words.
  words::KeptWordList learnersWords_;
};

}  // namespace games
}  // namespace kv
