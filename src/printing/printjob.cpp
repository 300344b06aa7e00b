#include "printing/printjob.h"

#include "platform/clock.h"

namespace kv {

bool CanvasPrintJob::start(bool colour, Steps steps) {
  if (state_ != State::Idle) return false;
  steps_ = std::move(steps);
  show(State::Showing, {true, !colour});
  waitForScreen();
  return true;
}

void CanvasPrintJob::screenShown() {
  switch (state_) {
    case State::Idle:
      return;
    case State::Showing:
      if (steps_.printPage) steps_.printPage();
      show(State::Restoring, {true, false});
      waitForScreen();
      return;
    case State::Restoring: {
      // The job ends with the hourglass still up: writing a PDF takes its time.
      Steps done = std::move(steps_);
      steps_ = {};
      if (done.finish) done.finish();
      show(State::Idle, {});
      return;
    }
  }
}

void CanvasPrintJob::show(State s, PrintView v) {
  state_ = s;
  if (v == view_) return;
  view_ = v;
  if (viewChanged_) viewChanged_(view_);
}

void CanvasPrintJob::waitForScreen() {
  clock().singleShot(0, this, [this] { screenShown(); });
}

}  // namespace kv
