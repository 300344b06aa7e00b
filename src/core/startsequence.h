#pragma once
// The first copy's start: the splash over its shadow while the main window loads, then the
// main window. Each step runs from the event loop on the program's clock, so nothing waits
// inside a handler and a test moves the time on by hand.
//
// Times count from the splash's show: the main window loads first thing, the splash is raised
// above its shadow at 600 ms and goes at 1,100 ms (minimum display times: a load that takes
// longer delays them), and the main window shows on the next pass after that. A step that
// throws ends the sequence: the splash goes and the steps still to come are skipped.
#include <QPointer>
#include <functional>

class QObject;

namespace kv {

class StartSequence {
 public:
  enum class State { Preparing, Showing, Raised, Closing, MainShown, Failed };
  // What the windows show, as the sequence decides it.
  struct View {
    bool splashVisible = false;  // the splash and its shadow
    bool splashRaised = false;   // the shadow and then the splash put on top
    bool mainVisible = false;
    bool operator==(const View&) const = default;
  };
  static constexpr int kRaiseAt = 600;
  static constexpr int kCloseAt = 1100;

  // `loadMain` builds and loads the main window without showing it; the delays are bound to
  // `context`.
  StartSequence(const QObject* context, std::function<void()> loadMain);

  // Builds the splash and its shadow (`prepareSplash`, which must call shadowShown() once the
  // shadow shows).
  void start(const std::function<void()>& prepareSplash);
  // The shadow has shown: the splash shows above it and the main window's load follows.
  void shadowShown();

  State state() const { return state_; }
  const View& view() const { return view_; }
  // Told every new view; the window side renders it (and may throw, which ends the sequence).
  std::function<void(const View&)> viewChanged;
  // Told once at the end: whether the main window was shown.
  std::function<void(bool)> finished;

 private:
  void load();
  void raise();
  void close();
  void showMain();
  // Runs a step; a failure in it or in the rendering of its view ends the sequence.
  void guarded(const std::function<void()>& step);
  void show(State next, const View& v);
  void after(qint64 at, void (StartSequence::*step)());

  QPointer<const QObject> context_;
  std::function<void()> loadMain_;
  State state_ = State::Preparing;
  View view_;
  qint64 shownAt_ = 0;
};

}  // namespace kv
