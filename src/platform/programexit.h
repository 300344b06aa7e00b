#pragma once
// Ending the process at once, without the shut-down steps (a word file missing at start-up).
// Tests install a fake that records the request, so the test program goes on.
//
// And the run's state once the system asked it to end now (an end signal, the end of the
// desktop session): from then on no window refuses to close and nothing asks the learner
// anything; what a window would lose by closing unasked, it keeps in a file.
#include <QString>

namespace kv {

class IProgramExit {
 public:
  virtual ~IProgramExit() = default;
  virtual void exitNow(int code) = 0;
  // Without the exit handlers either: for a run whose display is gone, where destroying the
  // windows would crash.
  virtual void exitWithoutCleanUp(int code) { exitNow(code); }
};

IProgramExit& programExit();
// Test seam: tests install FakeProgramExit (tests/support/fakes.h), which records the request so
// the test program goes on; nullptr restores the real one.
void setProgramExit(IProgramExit* e);

bool endingNow();
void setEndingNow();
// The end was not the learner's (the window was destroyed under the run): the backup stays, so
// that the next start offers what was on the board.
bool backupKeptAtEnd();
void keepBackupAtEnd();

// The log's last lines say why and how the run ended, whatever else was logged on the way out:
// the reason is noted as the end comes ("Event: Signal 15 received, ending") and written right
// before the closing lines.
void noteEndReason(const QString& line);
// The reasons noted, then "Event: Application ended successfully" where the run ended as its
// close box ends it, or "Event: Application ended unexpectedly" where it keeps the backup for
// the next start (`keepBackupAtEnd`) or `failed`, then "*** Error-logging ended ***". Once a
// run; nothing while logging is off.
void writeEndOfLog(bool failed = false);

}  // namespace kv
