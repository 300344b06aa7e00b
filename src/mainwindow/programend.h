#pragma once
// How a run ends when the system asks it to end now (SIGTERM, SIGHUP, SIGINT, the end of the
// desktop session) rather than the learner through the close box: at once, whatever window
// is open, asking nothing and losing nothing. Every event loop ends, the open boxes' ones
// too, and the desktop's own file dialogs close (a box cut short answers as closed,
// `closedAnswer`); then the main window shuts down as its close box does, without the closing
// sound's second. Windows that refuse their close box give way (`endingNow`), and the stem game
// keeps a changed text in a file.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

class QWidget;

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
  // A window the run cannot go on without had its own window on the display destroyed from
  // outside (a tool, a crashed window manager, a session tool), with no close request first:
  // the main window, or a box waiting for an answer (`boxTitle` names it), which would leave a
  // run without a window that takes every later start. The run ends as an end signal ends it,
  // asking nothing (the box answers as closed), and keeps the backup as a lost display does.
  void windowDestroyed(const QString& boxTitle = QString());

 private:
  void endNow();
};

// Hears the display destroy the own window of a window the run still holds, which Qt passes on
// to no widget: the widget would go on counting as shown, with nothing on the screen. The main
// window or a box waiting for an answer (the start-up's questions included) ends the run; any
// other window (the memory game) waits for nothing and closes as its close box would, so that
// the run goes on and the window opens afresh from the menu (a box of its own still standing
// is answered first).
class WindowDestroyedWatch : public QAbstractNativeEventFilter {
 public:
  // `window` gives the main window once there is one.
  WindowDestroyedWatch(EndOnRequest& end, std::function<MainWindow*()> window)
      : end_(end), window_(std::move(window)) {}
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  static void closeLostWindow(QWidget* window);
  EndOnRequest& end_;
  std::function<MainWindow*()> window_;
  bool heard_ = false;
};

}  // namespace kv
