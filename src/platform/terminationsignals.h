#pragma once
// SIGTERM, SIGHUP and SIGINT (the desktop's log-out, a closed terminal, Ctrl+C) end the
// program the way its close box does, not by killing it: the signal handler only writes one
// byte into a socket pair (all a handler may safely do), and the event loop reads it and
// announces endRequested, where the program runs its normal close.
#include <QObject>

class QSocketNotifier;

namespace kv {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  // Takes over the three signals; only one object at a time can hold them.
  explicit TerminationSignals(QObject* parent = nullptr);
  // Takes the signals over before there is an event loop to hear them (before the
  // application object, which takes a while to build): a signal that comes meanwhile waits
  // for the object made afterwards, instead of killing the process. False when they could not
  // be had.
  static bool catchFromNow();
  // Gives the signals back their default action.
  ~TerminationSignals() override;
  // False when the socket pair or a handler could not be had (the signals then end the
  // program as before).
  bool active() const { return notifier_ != nullptr; }

 signals:
  void endRequested(int signalNumber);

 private:
  void readSignals();
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kv
