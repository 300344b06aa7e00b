#pragma once
// The session's host for tests without a main window: the registry's board and word material,
// looked up on each use. The tests hand it to the session's procedures.
#include "canvas/canvasstate.h"
#include "session/sessionapi.h"
#include "support/material.h"
#include "words/wordsstate.h"

namespace kv::test {

class RegistrySessionHost : public session::SessionHost {
 public:
  RegistrySessionHost() = default;
  RegistrySessionHost(const RegistrySessionHost&) = delete;
  RegistrySessionHost& operator=(const RegistrySessionHost&) = delete;

  CanvasState& board() override { return canvasState(); }
  WordsState& words() override { return wordsState(); }
  void holdPlacers(bool) override {}
  void setStemListTip(const QString&) override {}
};

}  // namespace kv::test
