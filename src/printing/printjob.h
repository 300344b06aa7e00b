#pragma once
// A print as a sequence of states. The screen first shows what goes on the pages (the canvas
// black on white where the page is black and white); what the pages need is taken from the
// window, then the pages are made off the UI thread and handed on there (a PDF goes to its
// file), so the window keeps answering however many pages there are; the screen gets its
// colours back and the job ends (its outcome told) on the UI thread. Widget-free: the window renders the view state,
// the caller says how to take the pages' content and how to end the job.
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

template <typename T>
class QFutureWatcher;

namespace kv {

// What the window shows while a print runs.
struct PrintView {
  bool busy = false;           // the hourglass over the window
  bool blackAndWhite = false;  // the canvas drawn black on white, as on the page
  bool operator==(const PrintView&) const = default;
};

// What the making of the pages reports back: a failure for the log (number 0: none).
struct PageOutcome {
  int error = 0;
  QString description;
  int line = 0;
};

class PrintJob : public QObject {
 public:
  enum class State {
    Idle,
    Showing,    // the view of the print is on its way to the screen
    Making,     // the pages are being made off the UI thread
    Restoring,  // the pages are done; the colours are on their way back
  };

  // Makes the pages. It runs on a worker thread, so it owns copies of everything it paints
  // and the paint device it paints on, and touches no object of the UI thread: a window
  // closed meanwhile takes nothing away from under it.
  using MakePages = std::function<PageOutcome()>;

  struct Steps {
    // On the UI thread once the screen shows the print's view: takes what goes on the pages
    // (the canvas as it shows, the words) and returns the work that makes them.
    std::function<MakePages()> take;
    // On the UI thread once the colours are back: ends the job (a PDF's outcome told) with
    // what the making of the pages reported.
    std::function<void(const PageOutcome&)> finish;
    // On the worker, right after the pages are made, unless the job has gone meanwhile (its
    // window closed): hands the pages on (a PDF goes to its file). It owns what it touches,
    // as the making of the pages does. Optional.
    std::function<void()> deliver = {};
  };

  explicit PrintJob(QObject* parent = nullptr);
  ~PrintJob() override;

  // Starts a print, its canvas black on white while it runs unless `colour`; false (and
  // nothing happens) while one runs.
  bool start(bool colour, Steps steps);
  // The next pass of the event loop has come: the screen shows the current view.
  void screenShown();

  State state() const { return state_; }
  const PrintView& view() const { return view_; }
  // Called with every new view state.
  void setViewChanged(std::function<void(const PrintView&)> f) { viewChanged_ = std::move(f); }

 private:
  void show(State s, PrintView v);
  void waitForScreen();
  // The worker has made the pages (back on the UI thread).
  void pagesMade(const PageOutcome& outcome);

  State state_ = State::Idle;
  PrintView view_;
  Steps steps_;
  PageOutcome outcome_;
  QFutureWatcher<PageOutcome>* watcher_ = nullptr;
  std::function<void(const PrintView&)> viewChanged_;
  // Set when the job goes: the worker then hands no pages on.
  std::shared_ptr<std::atomic<bool>> gone_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace kv
