#pragma once
// The stem game's timed game as a state machine: "Command10" starts it and ends it early, the
// game's time on the program clock ends it when it is over. While it runs the found stems
// count as points, the buttons that would change the text are off, every selection is checked
// at once and the options of the game cannot change.
#include "platform/clockdelay.h"
#include "stemgame/stemgamestate.h"

#include <QObject>
#include <QString>

namespace kv::stemgame {

// What the stem game window shows that the timed game decides.
struct TimedGameView {
  bool running = false;         // points shown, counts hidden, text read-only, options locked
  int timerMs = 0;              // the game's time on the clock; 0 while no game runs
  bool automaticCheck = false;  // a selection is checked when the mouse comes up
  QString tip = QStringLiteral("Spiel starten / Bestenliste zeigen");  // Command10's tip
  bool operator==(const TimedGameView&) const = default;
};

class TimedGame : public QObject {
  Q_OBJECT
 public:
  enum class State { Idle, Running };
  explicit TimedGame(StemGameState& shared, QObject* parent = nullptr);

  State state() const { return state_; }
  const TimedGameView& view() const { return view_; }

  // --- events ---
  // "Command10": starts a game of `seconds` (as the options give it; 0 runs until ended), or
  // ends the running one without a best-list check. True when a game started.
  bool startOrEnd(double seconds);
  // The game's time is over (the clock's due run). True when a game ended this way; then
  // `timeRanOut` follows.
  bool timeUp();
  // The window goes: a running game ends without a check.
  void close();

 signals:
  void viewChanged(const TimedGameView& view);
  // A game ended because its time was over: its points go to the best-list check.
  void timeRanOut();

 private:
  void set(State s, int timerMs);
  StemGameState& shared_;
  State state_ = State::Idle;
  TimedGameView view_;
  ClockDelay time_{[this] { timeUp(); }};
};

}  // namespace kv::stemgame
