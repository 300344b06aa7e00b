#pragma once
// Ending the process at once, without the shut-down steps (a word file missing at start-up).
// Tests install a fake that records the request, so the test program goes on.
//
// And the run's state once the system asked it to end now (an end signal, the end of the
// desktop session): from then on no window refuses to close and nothing asks the learner
// anything; what a window would lose by closing unasked, it keeps in a file.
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

}  // namespace kv
