#include "platform/steppedwork.h"

namespace kv {

SteppedWork::SteppedWork(QObject* parent) : QObject(parent) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &SteppedWork::runSlice);
}

SteppedWork::~SteppedWork() {
  // A window that goes away mid-work drops it without calling back into itself.
  timer_.stop();
}

void SteppedWork::start(Step step, Done done) {
  cancel();
  step_ = std::move(step);
  done_ = std::move(done);
  running_ = true;
  ++generation_;
  timer_.start();
}

void SteppedWork::cancel() {
  if (running_) finish(false);
}

void SteppedWork::runSlice() {
  // A step may cancel this work or start another one (not delete this object: windows that
  // own one go with deleteLater); the generation tells whether the work that ran is still the
  // one running. The copy keeps the step alive while it replaces itself.
  const quint64 generation = generation_;
  const Step step = step_;
  QElapsedTimer slice;
  slice.start();
  do {
    const bool finished = step();
    if (generation != generation_ || !running_) return;
    if (finished) {
      finish(true);
      return;
    }
  } while (slice.elapsed() < sliceMs_);
}

void SteppedWork::finish(bool completed) {
  timer_.stop();
  running_ = false;
  ++generation_;
  Done done = std::move(done_);
  done_ = {};
  step_ = {};
  if (done) done(completed);
}

}  // namespace kv
