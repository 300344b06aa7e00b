#include "platform/timercomponent.h"

namespace kv {

TimerComponent::TimerComponent(QObject* parent) : QObject(parent) {
  timer_.setSingleShot(false);
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (enabled_) emit Tick();
  });
}

void TimerComponent::setEnabled(bool on) {
  enabled_ = on;
  restart();
}

void TimerComponent::setInterval(int ms) {
  interval_ = ms;
  restart();
}

void TimerComponent::restart() {
  if (enabled_ && interval_ > 0) timer_.start(interval_);
  else timer_.stop();
}

}  // namespace kv
