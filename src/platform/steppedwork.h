#pragma once
// Long work cut into small steps that run from a zero-time timer, so the window keeps
// answering (and its cancel button keeps working) between them. The work keeps its own state;
// one step does a small piece of it and says whether the work is done. Steps run one after
// another for up to a slice of time, then the event loop gets its turn.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace kv {

class SteppedWork : public QObject {
  Q_OBJECT
 public:
  // One piece of the work; true when the work is done.
  using Step = std::function<bool()>;
  // How the work ended: every step done, or cancelled.
  using Done = std::function<void(bool completed)>;

  explicit SteppedWork(QObject* parent = nullptr);
  ~SteppedWork() override;

  // Starts the work; a work still running is cancelled first (its done runs with false).
  // The first step runs from the event loop, never inside start().
  void start(Step step, Done done = {});
  // Stops before the next step; done runs with false. Nothing happens when nothing runs.
  void cancel();
  bool running() const { return running_; }
  // Test seam: how long the steps may keep the event loop waiting at a time (20 ms unless set);
  // tests shorten it so that a slice ends after one step and their events get in.
  void setSliceMs(int ms) { sliceMs_ = ms; }

  // Runs a work's steps to the end at once, without the event loop (the model's own tests and
  // callers that have no window).
  static void runToEnd(const Step& step) {
    while (!step()) {
    }
  }

 private:
  void runSlice();
  void finish(bool completed);

  QTimer timer_;
  Step step_;
  Done done_;
  bool running_ = false;
  int sliceMs_ = 20;
  quint64 generation_ = 0;
};

}  // namespace kv
