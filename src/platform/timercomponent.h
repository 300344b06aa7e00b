#pragma once
// A timer object that raises its tick after each interval for as long as it stays enabled. The
// tip timers are one-shot by use: their tick handlers disable them. An interval of 0 or less
// raises no tick. Each interval is a delay on the program clock (clock()), so tests move the
// ticks on with the fake clock.
#include "platform/clockdelay.h"

#include <QObject>

namespace kv {

class TimerComponent : public QObject {
  Q_OBJECT
 public:
  explicit TimerComponent(QObject* parent = nullptr);

  void setEnabled(bool on);
  // Takes effect at once on a running timer (the next tick comes a full interval later).
  void setInterval(int ms);

 signals:
  void Tick();

 private:
  void restart();
  void due();
  ClockDelay timer_{[this] { due(); }};
  bool enabled_ = false;
  int interval_ = 0;
};

}  // namespace kv
