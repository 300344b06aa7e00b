#pragma once
// The print of the canvas as a sequence of states. The canvas shows on the screen what goes on
// the page (black on white where the page is black and white) before it is captured, and gets
// its colours back before the job ends; each change reaches the screen because the next step
// waits for the next pass of the event loop. Widget-free: the window renders the view state,
// the caller does the capture and the page.
#include <QObject>
#include <functional>

namespace kv {

// What the window shows while a print runs.
struct PrintView {
  bool busy = false;           // the hourglass over the window
  bool blackAndWhite = false;  // the canvas drawn black on white, as on the page
  bool operator==(const PrintView&) const = default;
};

class CanvasPrintJob : public QObject {
 public:
  enum class State {
    Idle,
    Showing,    // the canvas as the page has it is on its way to the screen
    Restoring,  // the page is done; the colours are on their way back
  };

  struct Steps {
    std::function<void()> printPage;  // capture the canvas and put it on the page
    std::function<void()> finish;     // end the job (a PDF goes to its file)
  };

  explicit CanvasPrintJob(QObject* parent = nullptr) : QObject(parent) {}

  // Starts a print; false (and nothing happens) while one runs.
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

  State state_ = State::Idle;
  PrintView view_;
  Steps steps_;
  std::function<void(const PrintView&)> viewChanged_;
};

}  // namespace kv
