/*
 * Holds the seam that ends the process, which tests replace through setProgramExit, and the run's
 * ending state. That state lives in the program context, so Program::reset clears it. The noted
 * reasons and the backup flag are turned into the log's closing lines by writeEndOfLog.
 */
#include "platform/programexit.h"

#include "platform/log.h"
#include "platform/program.h"

#include <QStringList>

#include <unistd.h>
#include <cstdlib>
#include <utility>

namespace kv {

namespace {
class ProcessExit : public IProgramExit {
 public:
  void exitNow(int code) override { std::exit(code); }
  void exitWithoutCleanUp(int code) override { ::_exit(code); }
};
IProgramExit* g_programExit = nullptr;

// In the program context, so that each test starts with a run that is not ending.
struct EndingState {
  bool now = false;
  bool keepBackup = false;
  QStringList reasons;
  bool logEnded = false;
};
}  // namespace

IProgramExit& programExit() {
  static ProcessExit real;
  return g_programExit ? *g_programExit : real;
}

void setProgramExit(IProgramExit* e) { g_programExit = e; }

bool endingNow() { return program().state<EndingState>().now; }
void setEndingNow() { program().state<EndingState>().now = true; }
bool backupKeptAtEnd() { return program().state<EndingState>().keepBackup; }
void keepBackupAtEnd() { program().state<EndingState>().keepBackup = true; }

void noteEndReason(const QString& line) { program().state<EndingState>().reasons << line; }

void writeEndOfLog(bool failed) {
  EndingState& s = program().state<EndingState>();
  // std::exchange marks the log ended on the first call that writes, so later calls write nothing;
  // while logging is off the flag stays unset.
  if (!log::enabled() || std::exchange(s.logEnded, true)) return;
  for (const QString& reason : std::exchange(s.reasons, {})) log::write(reason);
  log::write(failed || s.keepBackup ? QStringLiteral("Event: Application ended unexpectedly")
                                    : QStringLiteral("Event: Application ended successfully"));
  log::write(QStringLiteral("*** Error-logging ended ***"));
}

}  // namespace kv
