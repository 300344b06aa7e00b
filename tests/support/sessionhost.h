#pragma once
// The session's host for tests without a main window: the registry's board and word material,
// looked up on each use. In force while it lives; the host before it comes back afterwards.
#include "canvas/canvasstate.h"
#include "session/sessionapi.h"
#include "words/wordsstate.h"

namespace kv::test {

class RegistrySessionHost : public session::SessionHost {
 public:
  RegistrySessionHost() : before_(session::host()) { session::setHost(this); }
  ~RegistrySessionHost() override {
    if (session::host() == this) session::setHost(before_);
  }
  RegistrySessionHost(const RegistrySessionHost&) = delete;
  RegistrySessionHost& operator=(const RegistrySessionHost&) = delete;

  CanvasState& board() override { return canvasState(); }
  WordsState& words() override { return wordsState(); }
  void holdPlacers(bool) override {}
  void setStemListTip(const QString&) override {}

 private:
  session::SessionHost* before_;
};

}  // namespace kv::test
