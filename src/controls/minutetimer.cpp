#include "controls/minutetimer.h"

#include "controls/vberror.h"
#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/log.h"
#include "platform/prompts.h"

#include <exception>

namespace kv {

namespace {
constexpr int Minute = 60000;
bool fits16(long long v) { return v >= -32768 && v <= 32767; }
}  // namespace

MinuteTimer::MinuteTimer(QObject* parent) : QObject(parent) {}

void MinuteTimer::error380() {
  standardMessage(QStringLiteral("Error 380"), BtnOk, IconNone, QStringLiteral("Kalvento"));
}

void MinuteTimer::setTimerMode(qint32 v) {
  if (v < 0 || v > 1) {
    error380();
    return;
  }
  mode_ = v;
  // Setting the mode after a run in mode 1 has ended arms the control again.
  if (fired_) StartCount(false);
}

void MinuteTimer::setMinuteInterval(int m) {
  if (m == minutes_) return;
  if (!fits16(m)) {
    error380();
    return;
  }
  if (m >= 60) return;
  minutes_ = qint16(m);
  StartCount(false);
}

void MinuteTimer::setInterval(qint32 ms) {
  if (ms == interval_ || ms >= Minute) return;
  interval_ = ms;
  StartCount(false);
}

void MinuteTimer::setEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  StartCount(false);
}

void MinuteTimer::startStepTimer() {
  due_ = clock().msecs() + period_;
  stepTimer_.start(period_);
}

void MinuteTimer::stopStepTimer() { stepTimer_.stop(); }

void MinuteTimer::stepDue() {
  // The desktop wakes long delays within a few percent of their time, early as well as
  // late: a minute must not end before its sixty seconds are up.
  if (const qint64 early = due_ - clock().msecs(); early > 0) {
    stepTimer_.start(int(early));
    return;
  }
  step();
}

void MinuteTimer::StartCount(bool restart) {
  stopStepTimer();
  period_ = 1;
  minutesLeft_ = minutes_;
  delayDone_ = false;
  if (interval_ == 0 && minutesLeft_ == 0) return;
  if (restart && mode_ == 1) {
    fired_ = true;
    return;
  }
  fired_ = false;
  if (enabled_) startStepTimer();
}

void MinuteTimer::step() {
  // Off while the work runs (a delay that has come is no longer pending): a handler that
  // opens a box gets no further ticks meanwhile.
  try {
    if (!delayDone_ && interval_ > 0) {
      delayDone_ = true;
      period_ = interval_;
      startStepTimer();
      return;
    }
    if (minutesLeft_ == 0) {
      emit Timer();
      StartCount(true);
      return;
    }
    if (period_ == 1 || period_ == interval_) period_ = Minute;
    RaiseAlarms();
    minutesLeft_ = qint16(minutesLeft_ - 1);
    startStepTimer();
  } catch (const VbError& e) {
    log::Scope("Timer1_Timer", "Control utimerCTL").error(e.number(), e.description(), 0);
  } catch (const std::exception& e) {
    log::Scope("Timer1_Timer", "Control utimerCTL")
        .error(convert::ErrUnhandledException, QString::fromLocal8Bit(e.what()), 0);
  }
}

void MinuteTimer::RaiseAlarms() {
  if (minutesLeft_ > 0) emit MinuteAlarm(&minutesLeft_);
}

}  // namespace kv
