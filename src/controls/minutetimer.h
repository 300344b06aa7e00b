#pragma once
// The minute timer: counts down MinuteInterval minutes, raising MinuteAlarm once a minute and
// Timer when the count has run out; then counts again (TimerMode 0) or stands still
// (TimerMode 1). An Interval in milliseconds comes before the first alarm; with nothing to
// count, Timer comes every Interval milliseconds. The word game counts single minutes: the
// control counts no hours.
//
// Its inner timer is off while a tick's work runs, so it never ticks again while a handler,
// or a box that a handler shows, is open. The inner timer is a delay on the program clock
// (clock()), so tests move time on with the fake clock and the ticks follow.
#include "platform/clockdelay.h"

#include <QObject>

namespace kv {

class MinuteTimer : public QObject {  // utimerCTL
  Q_OBJECT
 public:
  explicit MinuteTimer(QObject* parent = nullptr);

  void setTimerMode(qint32 v);
  void setInterval(qint32 ms);
  void setMinuteInterval(int m);
  // On from the start.
  void setEnabled(bool on);

  // Whether the inner timer runs.
  bool timerRunning() const { return stepTimer_.isActive(); }

 signals:
  void Timer();
  // The minutes left, by reference: a value a handler leaves becomes the count the tick
  // then lowers by one.
  void MinuteAlarm(qint16* minuteMark);

 private:
  void StartCount(bool restart);
  void stepDue();
  void step();  // Timer1_Timer: the delay ended, a minute passed or the count reached zero
  void RaiseAlarms();
  void startStepTimer();
  void stopStepTimer();
  void error380();

  qint32 mode_ = 0;
  qint32 interval_ = 0;
  qint16 minutes_ = 0;
  bool enabled_ = true;
  qint16 minutesLeft_ = 0;
  bool delayDone_ = false;
  bool fired_ = false;
  int period_ = 1;
  qint64 due_ = 0;
  ClockDelay stepTimer_{[this] { stepDue(); }};  // Timer1
};

}  // namespace kv
