#include "platform/programexit.h"

#include <cstdlib>

namespace kv {

namespace {
class ProcessExit : public IProgramExit {
 public:
  void exitNow(int code) override { std::exit(code); }
};
IProgramExit* g_programExit = nullptr;
}  // namespace

IProgramExit& programExit() {
  static ProcessExit real;
  return g_programExit ? *g_programExit : real;
}

void setProgramExit(IProgramExit* e) { g_programExit = e; }

}  // namespace kv
