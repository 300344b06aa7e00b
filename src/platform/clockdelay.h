#pragma once
// One delay on the program clock that can be called off or started again: a timer whose
// handler runs once per start. Each start hands the clock a fresh token as the delay's
// context; stopping (or starting again) deletes the token, so the clock drops the pending
// run, and a test clock does not move its time on for a delay that was called off.
#include "platform/clock.h"

#include <QObject>
#include <functional>
#include <memory>
#include <utility>

namespace kv {

class ClockDelay {
 public:
  explicit ClockDelay(std::function<void()> onDue) : onDue_(std::move(onDue)) {}
  ClockDelay(const ClockDelay&) = delete;
  ClockDelay& operator=(const ClockDelay&) = delete;

  // Runs the handler `ms` milliseconds from now, in place of a run still pending. A delay of
  // 0 or less runs nothing.
  void start(int ms) {
    stop();
    interval_ = ms;
    if (ms <= 0) return;
    token_ = std::make_unique<QObject>();
    clock().singleShot(ms, token_.get(), [this] {
      token_.reset();
      onDue_();
    });
  }
  void stop() { token_.reset(); }
  bool isActive() const { return token_ != nullptr; }
  // The delay of the last start.
  int interval() const { return interval_; }

 private:
  std::function<void()> onDue_;
  std::unique_ptr<QObject> token_;
  int interval_ = 0;
};

}  // namespace kv
