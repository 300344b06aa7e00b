#include "platform/timercomponent.h"

namespace kv {

TimerComponent::TimerComponent(QObject* parent) : QObject(parent) {}

void TimerComponent::setEnabled(bool on) {
  enabled_ = on;
  restart();
}

void TimerComponent::setInterval(int ms) {
  interval_ = ms;
  restart();
}

void TimerComponent::restart() {
  if (enabled_ && interval_ > 0)
    timer_.start(interval_);
  else
    timer_.stop();
}

void TimerComponent::due() {
  // The next interval counts from this tick, and is armed before the handler runs, so that a
  // handler that disables the timer (or changes its interval) has the last word.
  timer_.start(interval_);
  emit Tick();
}

}  // namespace kv
