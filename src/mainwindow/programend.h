#pragma once
// How a run ends when the system asks it to end now (SIGTERM, SIGHUP, SIGINT, the end of the
// desktop session) rather than the learner through the close box: at once, whatever window
// is open, asking nothing and losing nothing. Every event loop ends, the open boxes' ones
// too (a box cut short answers as closed, `closedAnswer`); then the main window shuts down
// as its close box does, without the closing sound's second. Windows that refuse their close
// box give way (`endingNow`), and the stem game keeps a changed text in a file.
#include <QObject>

namespace kv {

class MainWindow;

class EndOnRequest : public QObject {
 public:
  using QObject::QObject;
  // An end signal came (its number for the log).
  void signalReceived(int signalNumber);
  // After the event loop: a main window still open (the loop was ended from outside) closes
  // as the end asks. A window the learner closed is left as it is.
  static void closeAfterLoop(MainWindow& w);
  // The display went away under the run: no window can close any more, but what an end
  // signal keeps is kept (the backup stays, a changed stem-game text goes into its file),
  // the learner's terminal and the log say why, and the process ends at once with `code`.
  static void displayLost(int code);

 private:
  void endNow();
};

}  // namespace kv
