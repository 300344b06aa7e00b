#include "platform/programexit.h"

#include "platform/program.h"

#include <unistd.h>
#include <cstdlib>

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

}  // namespace kv
