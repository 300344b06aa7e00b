/*
 * Runs the timed game's two states through `set`, which starts or stops the clock, copies the
 * running flag into the shared game state, and emits `viewChanged` only when the window's view
 * changes. The clock's due run calls `timeUp`, which ends a running game and emits `timeRanOut`.
 */
#include "stemgame/timedgame.h"

#include "platform/convert.h"

namespace kv::stemgame {

TimedGame::TimedGame(StemGameState& shared, QObject* parent) : QObject(parent), shared_(shared) {
  shared_.StemGameRunning = false;
}

void TimedGame::set(State s, int timerMs) {
  state_ = s;
  const bool running = s == State::Running;
  // The time of a game that ends, however it ends, stops running.
  if (running)
    time_.start(timerMs);
  else
    time_.stop();
  shared_.StemGameRunning = running;
  TimedGameView next;
  next.running = running;
  next.timerMs = running ? timerMs : 0;
  next.automaticCheck = running;
  next.tip = running ? QStringLiteral("Spiel abbrechen") : QStringLiteral("Spiel starten / Bestenliste zeigen");
  // Closing an idle game again gives the same view, so nothing is emitted.
  if (next == view_) return;
  view_ = next;
  emit viewChanged(view_);
}

bool TimedGame::startOrEnd(double seconds) {
  if (state_ == State::Running) {
    set(State::Idle, 0);
    return false;
  }
  set(State::Running, convert::cint(seconds * 1000.0));
  return true;
}

bool TimedGame::timeUp() {
  if (state_ != State::Running) return false;
  set(State::Idle, 0);
  emit timeRanOut();
  return true;
}

void TimedGame::close() { set(State::Idle, 0); }

}  // namespace kv::stemgame
