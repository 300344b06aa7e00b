#pragma once
// Ending the process at once, without the shut-down steps (a word file missing at start-up).
// Tests install a fake that records the request, so the test program goes on.
namespace kv {

class IProgramExit {
 public:
  virtual ~IProgramExit() = default;
  virtual void exitNow(int code) = 0;
};

IProgramExit& programExit();
void setProgramExit(IProgramExit* e);  // nullptr restores the real one

}  // namespace kv
