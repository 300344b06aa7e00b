#include "mainwindow/wiring.h"

namespace kv {

namespace {

// The order matters where one wiring uses what an earlier one set up: the canvas comes first
// (everything draws on it), the word check before the filling operations (whose key preview
// reads the word box).
struct Wiring {
  const char* subsystem;
  void (*wire)(frmMain&);
};
constexpr Wiring kWirings[] = {
    {"canvas", wireCanvas},
    {"words", wireWords},
    {"fill", wireFill},
    {"session", wireSession},
};

}  // namespace

void wireSubsystems(frmMain& w) {
  for (const Wiring& x : kWirings) x.wire(w);
}

}  // namespace kv
