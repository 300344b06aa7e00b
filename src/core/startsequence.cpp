#include "core/startsequence.h"

#include "platform/clock.h"

#include <QObject>
#include <algorithm>

namespace kv {

StartSequence::StartSequence(const QObject* context, std::function<void()> loadMain)
    : context_(context), loadMain_(std::move(loadMain)) {}

void StartSequence::start(const std::function<void()>& prepareSplash) { guarded(prepareSplash); }

void StartSequence::shadowShown() {
  if (state_ != State::Preparing) return;
  guarded([this] {
    show(State::Showing, View{true, false, false});
    shownAt_ = clock().msecs();
    // The next pass, so the splash's show goes out to the screen before the load.
    after(shownAt_, &StartSequence::load);
  });
}

void StartSequence::load() {
  guarded([this] {
    loadMain_();
    after(shownAt_ + kRaiseAt, &StartSequence::raise);
  });
}

void StartSequence::raise() {
  guarded([this] {
    show(State::Raised, View{true, true, false});
    after(shownAt_ + kCloseAt, &StartSequence::close);
  });
}

void StartSequence::close() {
  guarded([this] {
    show(State::Closing, View{});
    // The splash's unload has its pass of the event loop before the main window shows.
    after(clock().msecs(), &StartSequence::showMain);
  });
}

void StartSequence::showMain() {
  guarded([this] { show(State::MainShown, View{false, false, true}); });
  if (state_ == State::MainShown && finished) finished(true);
}

void StartSequence::guarded(const std::function<void()>& step) {
  if (state_ == State::Failed) return;
  try {
    step();
  } catch (...) {
    state_ = State::Failed;
    // The splash goes and nothing shows; a failure while it goes changes nothing of that.
    if (view_ != View{}) {
      view_ = View{};
      try {
        if (viewChanged) viewChanged(view_);
      } catch (...) {
      }
    }
    if (finished) finished(false);
  }
}

void StartSequence::show(State next, const View& v) {
  state_ = next;
  if (v == view_) return;
  view_ = v;
  if (viewChanged) viewChanged(view_);
}

void StartSequence::after(qint64 at, void (StartSequence::*step)()) {
  const qint64 left = std::max<qint64>(0, at - clock().msecs());
  clock().singleShot(int(left), context_, [this, step] { (this->*step)(); });
}

}  // namespace kv
