#include "printing/printjob.h"

#include "platform/clock.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace kv {

PrintJob::PrintJob(QObject* parent) : QObject(parent) {}

// A worker still making pages runs on with its own copies (or stops, as its caller arranges);
// it hands nothing on and its result goes nowhere.
PrintJob::~PrintJob() { gone_->store(true); }

bool PrintJob::start(bool colour, Steps steps) {
  if (state_ != State::Idle) return false;
  steps_ = std::move(steps);
  outcome_ = {};
  show(State::Showing, {true, !colour});
  waitForScreen();
  return true;
}

void PrintJob::screenShown() {
  switch (state_) {
    case State::Idle:
    case State::Making:
      return;
    case State::Showing: {
      MakePages make = steps_.take ? steps_.take() : MakePages();
      // The screen keeps showing the page until the page is made.
      show(State::Making, view_);
      if (!make) {
        pagesMade({});
        return;
      }
      if (!watcher_) {
        watcher_ = new QFutureWatcher<PageOutcome>(this);
        connect(watcher_, &QFutureWatcherBase::finished, this, [this] { pagesMade(watcher_->result()); });
      }
      watcher_->setFuture(
          QtConcurrent::run([make = std::move(make), deliver = std::move(steps_.deliver), gone = gone_] {
            const PageOutcome made = make();
            if (deliver && !gone->load()) deliver();
            return made;
          }));
      return;
    }
    case State::Restoring: {
      // The hourglass goes only after the job's end, which may tell the learner of a PDF that
      // could not be written.
      Steps done = std::move(steps_);
      steps_ = {};
      if (done.finish) done.finish(outcome_);
      show(State::Idle, {});
      return;
    }
  }
}

void PrintJob::pagesMade(const PageOutcome& outcome) {
  if (state_ != State::Making) return;
  outcome_ = outcome;
  show(State::Restoring, {true, false});
  waitForScreen();
}

void PrintJob::show(State s, PrintView v) {
  state_ = s;
  if (v == view_) return;
  view_ = v;
  if (viewChanged_) viewChanged_(view_);
}

void PrintJob::waitForScreen() {
  clock().singleShot(0, this, [this] { screenShown(); });
}

}  // namespace kv
